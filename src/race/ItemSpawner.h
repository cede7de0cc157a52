// The stage's fuel cans for the selected car, in driving order. Each stage carries three sets
// of cans (for cars 0, 3 and 5); the race manager looks only at the first can of the list.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ItemSpawner : public engine::Component {
  public:
    /// The active cans in driving order.
    std::vector<engine::Weak<engine::GameObject>> fuelItems;
    engine::Weak<engine::GameObject> itemForCar0;  ///< parent of the cans used with car 0
    engine::Weak<engine::GameObject> itemForCar3;  ///< parent of the cans used with car 3
    engine::Weak<engine::GameObject> itemForCar5;  ///< parent of the cans used with car 5

    /// Shows parent and appends its children to the list in child order.
    void ToUseItems(engine::GameObject* parent);
    /// The first can, or null when none is left.
    engine::GameObject* FirstItemNearly();
    /// Drops the first can if there is one.
    void RemoveFirst();
    /// The set a car uses: its own, else the nearest lower car's, so every car can refuel.
    engine::GameObject* SetForCar(int carId) const;

    void Awake() override;
};
