/*
 * Shows one upgrade row and buys its next level. LoadInfo derives the price, cover and button from
 * the level, the prices and the balance, so it must run after a change of any of them. A press
 * goes from DoUpTune through the bounce to UpLevel, where PayNextLevel checks again, stores the
 * purchase and only then raises the level.
 */
#include "screens/tuning/OrvTuneItem.h"

#include <algorithm>

#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/OrvGameExtension.h"

std::string OrvTuneItem::CarTuneKey() const {
    return TuneCarKey(tuneKey, carId);
}

int OrvTuneItem::Coins() {
    return OrvGameData::Instance()->Coin();
}

int OrvTuneItem::NextPrice() const {
    // With prices {100, 200}, level 0 gives 100, level 1 gives 200 and level 2, the top, gives -1,
    // as does a negative level.
    return level >= 0 && level < static_cast<int>(prices.size())
               ? prices[static_cast<size_t>(level)]
               : -1;
}

void OrvTuneItem::OnEnable() {
    OrvGameData::onCoinChange.Add(this, &OrvTuneItem::LoadInfo);
}

void OrvTuneItem::OnDisable() {
    OrvGameData::onCoinChange.Remove(this, &OrvTuneItem::LoadInfo);
}

void OrvTuneItem::Initialize(int car) {
    // Set first, because CarTuneKey builds the storage key from it.
    carId = car;
    // A stored level off the table (a hand edit, an old bug) is shown and bought as the
    // nearest level there is.
    level = std::clamp(OrvGameData::Instance()->GetLevelTune(CarTuneKey()), 0,
                       static_cast<int>(prices.size()));
    LoadInfo();
}

void OrvTuneItem::UpdateLevelText() {
    if (lblLevel) lblLevel->text = std::to_string(level) + "/" + std::to_string(prices.size());
}

void OrvTuneItem::SetCarCollider(const engine::UiSprite& spr) {
    if (imgTune) imgTune->sprite = spr;
}

void OrvTuneItem::LoadInfo() {
    UpdateLevelText();
    const int price = NextPrice();
    // A price of 0 is a real price; only a negative one means there is no next level.
    if (price >= 0) {
        if (lblPrice) lblPrice->text = std::to_string(price);
        const bool affordable = Coins() >= price;
        OrvGameExtension::SetActiveOp(cover.get(), !affordable);
        OrvGameExtension::SetEnableOp(btUp.get(), affordable);
        OrvGameExtension::SetActiveOp(complete.get(), false);
        OrvGameExtension::SetEnableOp(lblPrice.get(), true);
        return;
    }
    OrvGameExtension::SetActiveOp(complete.get(), true);
    OrvGameExtension::SetEnableOp(lblPrice.get(), false);
    OrvGameExtension::SetActiveOp(cover.get(), false);
    OrvGameExtension::SetEnableOp(btUp.get(), false);
}

void OrvTuneItem::DoUpTune(engine::GameObject* button) {
    // The row may be gone by the time the bounce runs the action; the weak reference then makes it
    // do nothing.
    PressButton(button, input_locks::kTap, ButtonBounce::Short,
                [self = engine::Weak<OrvTuneItem>(this)] {
                    if (self) self->UpLevel();
                });
}

bool OrvTuneItem::PayNextLevel() {
    if (!btUp || !btUp->enabled()) return false;
    const int price = NextPrice();
    // The button reflects the last refresh; the balance may have changed since without a word
    // (a stored setting written behind the store's back), so it is checked again here.
    if (price < 0 || Coins() < price) {
        LoadInfo();
        return false;
    }
    // The level in memory rises only after the store succeeds, so a refused purchase leaves the
    // row at its old level.
    if (!StorePurchase(level + 1, price)) {
        LoadInfo();
        return false;
    }
    ++level;
    return true;
}

bool OrvTuneItem::StorePurchase(int next, int price) {
    return OrvGameData::Instance()->BuyLevelTune(CarTuneKey(), next, price);
}

void OrvTuneItem::UpLevel() {
    if (!PayNextLevel()) return;
    OrvGameData* data = OrvGameData::Instance();
    // Needed even if the store already announced the new balance: a refresh at that point would
    // still have used the level before the increment.
    LoadInfo();
    OrvGameSystem::Instance()->fireBaseManager->LogScreen("BT-Up-Tune-" + CarTuneKey() + "-lv-" +
                                                          std::to_string(level));
    data->PushDataToServer();
}
