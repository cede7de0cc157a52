/*
 * Turns the carousel's focus into the stored stage selection, from a snap through SelectFocus and
 * from a tap through OnSelectItem. Either way the id reaches the game data only when the stage is
 * unlocked, and no event is raised from here.
 */
#include "screens/selection/OrvStageSelection.h"

#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "engine/core/GameObject.h"
#include "screens/home/OrvPurchaseConfirmMenu.h"
#include "screens/stack/InputManager.h"
#include "screens/stack/StackManager.h"

void OrvStageSelection::OnEnable() {
    OrvBaseScrollSnap::OnEnable();
    OrvGameSystem::Instance()->fireBaseManager->LogScreen("Home_StageSelect");
}

void OrvStageSelection::SelectDefualtItem() {
    focusItem = ItemWithId(OrvGameData::Instance()->stageSelect());
}

void OrvStageSelection::SelectFocus() {
    OrvBaseScrollItem* focused = focusItem.get();
    OrvGameData* data = OrvGameData::Instance();
    if (focused && data->isUnlockStage(focused->id)) data->stageSelect(focused->id);
}

void OrvStageSelection::OnSelectItem(OrvBaseScrollItem* item) {
    if (!item || !InputManager::Instance()->canInput(input_locks::kTap, true)) return;
    OrvBaseScrollSnap::OnSelectItem(item);
    OrvGameData* data = OrvGameData::Instance();
    // The entry is already being centred at this point. A locked stage opens the popup also used
    // for cars, told apart by PuchaseType::STAGE, and returns before the selection is stored.
    if (!data->isUnlockStage(item->id)) {
        engine::GameObject* popup =
            StackManager::Instance()->SpawnUIScreen("PurchaseConfirm", true);
        if (auto* menu = popup ? popup->GetComponent<OrvPurchaseConfirmMenu>() : nullptr)
            menu->ShowConfirmCar(item, PuchaseType::STAGE);
        return;
    }
    data->stageSelect(item->id);
}
