/*
 * Covers a stage's entry whenever the game data reports it locked.
 */
#include "screens/selection/OrvStageItem.h"

#include "data/OrvGameData.h"
#include "screens/stack/OrvGameExtension.h"

void OrvStageItem::CheckUnlock() {
    OrvGameExtension::SetActiveOp(coverLock.get(), !OrvGameData::Instance()->isUnlockStage(id));
}
