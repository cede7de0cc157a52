/*
 * Runs the purchase popup from filling to closing. ShowConfirmCar stores the entry and its kind,
 * and UpdateCoinPrice derives the price line, the shortage line and the buy button from that
 * entry, again on every coin change while the component is enabled. A buy press goes through Buy
 * to SuccessToBuy, which checks everything once more before it spends, selects, logs and closes.
 * The entry is held weakly, so each step looks it up anew and copes with its absence.
 */
#include "screens/home/OrvPurchaseConfirmMenu.h"

#include <string>

#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/kit/Buttons.h"
#include "screens/localization/LocalizationExtention.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/selection/OrvBaseScrollItem.h"
#include "screens/selection/OrvCarSelection.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/OrvGameExtension.h"
#include "screens/stack/StackManager.h"

namespace {
// Shown in place of the price of an entry that is not for sale (a broken price label).
constexpr const char* kNoPrice = "-";
}  // namespace

// Used for the log name only; a kind other than CAR reads as STAGE.
const char* OrvPurchaseConfirmMenu::TypeName(PuchaseType type) {
    return type == PuchaseType::CAR ? "CAR" : "STAGE";
}

void OrvPurchaseConfirmMenu::OnEnable() {
    OrvGameData::onCoinChange.Add(this, &OrvPurchaseConfirmMenu::OnCoinChange);
}

void OrvPurchaseConfirmMenu::OnDisable() {
    OrvGameData::onCoinChange.Remove(this, &OrvPurchaseConfirmMenu::OnCoinChange);
}

void OrvPurchaseConfirmMenu::OnCoinChange() {
    UpdateCoinPrice();
}

void OrvPurchaseConfirmMenu::ShowConfirmCar(OrvBaseScrollItem* entry, PuchaseType kind) {
    // Kind and entry are stored first because UpdateCoinPrice at the end works from item, not from
    // the parameter.
    type = kind;
    item = entry;
    if (imgCar && entry && entry->img) imgCar->sprite = entry->img->sprite;
    if (title)
        title->text = LocalizationManager::Instance()->GetLocalizedTextForTag(
            kind == PuchaseType::CAR ? "txt-confirm-buy-car" : "txt-confirm-buy-stage");
    OrvGameExtension::SetActiveOp(unlock.get(), false);
    UpdateCoinPrice();
}

void OrvPurchaseConfirmMenu::UpdateCoinPrice() {
    OrvBaseScrollItem* entry = item.get();
    // Without a price label or a live entry nothing is refreshed, the shortage line and the buy
    // button included.
    if (!lblPrice || !entry) return;
    const std::optional<int> price = entry->Price();
    const int coins = OrvGameData::Instance()->Coin();
    if (!price) {
        lblPrice->text = std::string(kNoPrice);  // not from the literal: g++ 12's -Wrestrict
    } else if (coins < *price) {
        lblPrice->text = LocalizationManager::Instance()->GetLocalizedTextForTag("txt-get-coin");
    } else {
        lblPrice->text = std::to_string(*price);
    }
    // With a price of 500 and 320 coins, 180 are missing and BUY is greyed. An entry without a
    // price counts as 0 missing, so no video is offered for it, yet BUY is greyed all the same.
    ShowShortBy(price && coins < *price ? *price - coins : 0);
    kit::SetButtonAvailable(btBuy.get(), price && coins >= *price);
}

void OrvPurchaseConfirmMenu::ShowShortBy(int missing) {
    OrvGameExtension::SetActiveOp(videoOffer.get(), missing > 0);
    if (!lblShort) return;
    OrvGameExtension::SetActiveOp(lblShort->gameObject(), missing > 0);
    // At 0 the label has just been hidden, so its old text can stay.
    if (missing > 0)
        LocalizationExtention::SetLocalizedTextForTag(lblShort.get(), "txt-coins-short",
                                                      {{"[coins]", std::to_string(missing)}});
}

void OrvPurchaseConfirmMenu::OnBuyPress(engine::GameObject* button) {
    PressButton(button, input_locks::kTap, ButtonBounce::Short,
                [self = engine::Weak<OrvPurchaseConfirmMenu>(this)] {
                    if (self) self->Buy();
                });
}

void OrvPurchaseConfirmMenu::Buy() {
    OrvBaseScrollItem* entry = item.get();
    // A vanished entry and one that is not for sale both end up as an empty price, so one test
    // covers them.
    const std::optional<int> price = entry ? entry->Price() : std::nullopt;
    if (!price || OrvGameData::Instance()->Coin() < *price) return;  // the popup stays open
    SuccessToBuy();
}

// Asks the game data rather than bought_, so an entry unlocked by other means counts as owned too;
// a vanished entry counts as not owned.
bool OrvPurchaseConfirmMenu::Owned() const {
    const OrvBaseScrollItem* entry = item.get();
    OrvGameData* data = OrvGameData::Instance();
    return entry && (type == PuchaseType::CAR ? data->isUnlockCar(entry->id)
                                              : data->isUnlockStage(entry->id));
}

void OrvPurchaseConfirmMenu::SuccessToBuy() {
    OrvBaseScrollItem* entry = item.get();
    OrvGameData* data = OrvGameData::Instance();
    // The price is empty when the entry is gone, so the check of price below also guards every
    // later use of entry.
    const std::optional<int> price = entry ? entry->Price() : std::nullopt;
    // Whatever taps arrive, an entry is paid for once and never below a balance of 0.
    if (bought_ || !price || Owned() || data->Coin() < *price) return;
    const bool stored = type == PuchaseType::STAGE ? data->BuyStage(entry->id, *price)
                                                   : data->BuyCar(entry->id, *price);
    if (!stored) return Close();  // the player has been told; nothing was spent
    // Set only after the purchase was stored, so a failed one does not block another try through
    // this flag.
    bought_ = true;
    if (type == PuchaseType::STAGE) {
        data->stageSelect(entry->id);
    } else {
        data->carSelect(entry->id);
        OrvCarSelection::OnSelectCar();
    }
    entry->CheckUnlock();
    // Buying the car with id 3 logs "BT-Buy-CAR-3".
    OrvGameSystem::Instance()->fireBaseManager->LogScreen(std::string("BT-Buy-") + TypeName(type) +
                                                          "-" + std::to_string(entry->id));
    Close();
}

void OrvPurchaseConfirmMenu::OnClosePressed(engine::GameObject* button) {
    PressButton(button, input_locks::kTap, ButtonBounce::Short,
                [self = engine::Weak<OrvPurchaseConfirmMenu>(this)] {
                    if (!self) return;
                    // After Close the callback touches no member of the popup, only the game
                    // system.
                    self->Close();
                    OrvGameSystem::Instance()->fireBaseManager->LogScreen("BT-Purchase-Close");
                });
}

void OrvPurchaseConfirmMenu::Close() {
    // Closing acts on the top screen: once this popup has gone, a second close must not reach
    // the home screen under it (which would offer to quit the game).
    StackManager* stack = StackManager::Instance();
    if (stack->PeekWindow() == gameObject()) stack->OnCloseButtonPressed();
}
