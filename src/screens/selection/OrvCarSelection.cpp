/*
 * Turns the carousel's focus into the stored car selection. A snap arrives through SelectFocus and
 * a tap through OnSelectItem; both write the id to the game data only for an unlocked car, then
 * call OnSelectCar. That method reads the id back, so storing must come first.
 */
#include "screens/selection/OrvCarSelection.h"

#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "engine/core/GameObject.h"
#include "screens/home/OrvPurchaseConfirmMenu.h"
#include "screens/stack/InputManager.h"
#include "screens/stack/StackManager.h"

void OrvCarSelection::OnEnable() {
    OrvBaseScrollSnap::OnEnable();
    OrvGameSystem::Instance()->fireBaseManager->LogScreen("Home_CarSelect");
}

void OrvCarSelection::SelectDefualtItem() {
    focusItem = ItemWithId(OrvGameData::Instance()->carSelect());
}

void OrvCarSelection::SelectFocus() {
    OrvBaseScrollItem* focused = focusItem.get();
    OrvGameData* data = OrvGameData::Instance();
    if (!focused || !data->isUnlockCar(focused->id)) return;
    data->carSelect(focused->id);
    OnSelectCar();
}

void OrvCarSelection::OnSelectItem(OrvBaseScrollItem* item) {
    if (!item || !InputManager::Instance()->canInput(input_locks::kTap, true)) return;
    // Centring comes before the lock check, so a locked car moves to the centre under its purchase
    // popup while the stored selection stays as it was.
    OrvBaseScrollSnap::OnSelectItem(item);
    OrvGameData* data = OrvGameData::Instance();
    if (!data->isUnlockCar(item->id)) {
        engine::GameObject* popup =
            StackManager::Instance()->SpawnUIScreen("PurchaseConfirm", true);
        if (auto* menu = popup ? popup->GetComponent<OrvPurchaseConfirmMenu>() : nullptr)
            menu->ShowConfirmCar(item, PuchaseType::CAR);
        return;
    }
    data->carSelect(item->id);
    OnSelectCar();
}

void OrvCarSelection::OnSelectCar() {
    if (onCarSelect.Count() > 0) onCarSelect.Invoke(OrvGameData::Instance()->carSelect());
}
