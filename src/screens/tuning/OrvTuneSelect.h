// The tuning panel of the home screen: one row per tunable attribute of the selected car and
// the nitro row. Each time it is shown it reads the selected car's levels and shows its picture
// on the first row.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiSprite.h"

class OrvTuneItem;

class OrvTuneSelect : public engine::Component {
  public:
    /// The rows in display order; the first one carries the car picture.
    std::vector<engine::Weak<OrvTuneItem>> tuneItems;
    /// One picture per car, by car id.
    std::vector<engine::UiSprite> sprCarCollider;

    /// Initialises every row for the selected car and shows its picture on the first row.
    void Initialize();

    void OnEnable() override;
};
