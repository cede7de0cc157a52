// One row of the tuning panel, tied to one tunable attribute of the selected car: its level
// out of the number of prices, the price of the next level and the buy button. The row is
// covered while the next level is not affordable and shows "complete" at the top level; every
// change of the balance refreshes it.
#pragma once

#include <string>
#include <vector>

#include "data/TuneKey.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class OrvTuneItem : public engine::Component {
  public:
    /// prices[k] is the coin price of going from level k to k + 1; its size is the top level.
    std::vector<int> prices;
    /// The attribute of this row.
    TuneKey tuneKey = TuneKey::engine;
    /// The car whose levels the row shows.
    int carId = 0;
    /// The current level (0 up to the size of prices).
    int level = 0;
    /// Level display ("2/10").
    engine::Weak<engine::Text> lblLevel;
    /// Price of the next level.
    engine::Weak<engine::Text> lblPrice;
    /// Shown over the row while the next level is not affordable.
    engine::Weak<engine::GameObject> cover;
    /// The buy button; enabled only while buying is possible.
    engine::Weak<engine::Button> btUp;
    /// Shown instead of the price at the top level.
    engine::Weak<engine::GameObject> complete;
    /// The row's picture.
    engine::Weak<engine::Image> imgTune;

    /// The stored key of the level: the attribute's name and the car number ("engine3").
    std::string CarTuneKey() const;
    /// Reads the car's stored level and refreshes the row.
    virtual void Initialize(int carId);
    /// Refreshes the level text, the price, the cover and the buy button.
    void LoadInfo();
    /// Writes the level as "level/top".
    virtual void UpdateLevelText();
    /// Shows spr as the row's picture.
    void SetCarCollider(const engine::UiSprite& spr);
    /// The buy button: after the bounce, buys the next level.
    void DoUpTune(engine::GameObject* button);
    /// Buys the next level when the button allows it and the balance still covers it.
    virtual void UpLevel();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// The price of the next level, or -1 at the top level.
    int NextPrice() const;
    /// Buys the next level, coins and level stored together; false (nothing spent) when buying
    /// is not possible now or could not be stored.
    bool PayNextLevel();
    /// Stores the purchase of level next for price (the tuning level; the nitro row its
    /// charges); false when it was not made.
    virtual bool StorePurchase(int next, int price);
    /// The balance now.
    static int Coins();
};
