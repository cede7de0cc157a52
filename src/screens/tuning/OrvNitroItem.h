// The nitro row of the tuning panel, shared by every car: its level is the number of nitro
// charges owned, so the price shown is the price of the next charge.
#pragma once

#include <string>

#include "screens/tuning/OrvTuneItem.h"

class OrvNitroItem : public OrvTuneItem {
  public:
    /// Reads the charges owned (the car id is ignored) and refreshes the row.
    void Initialize(int carId) override;
    /// Writes "Amount : charges" in the player's language.
    void UpdateLevelText() override;
    /// Buys one more charge when the button allows it and the balance still covers it.
    void UpLevel() override;
    /// Stores the purchase as the charges owned.
    bool StorePurchase(int next, int price) override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnLanguageChanged(std::string code);
};
