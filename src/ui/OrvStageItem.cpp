/*
 * Derives the lock cover from the stored unlock state whenever asked.
 */
#include "ui/OrvStageItem.h"

#include "data/OrvGameData.h"
#include "ui/OrvGameExtension.h"

void OrvStageItem::CheckUnlock() {
    OrvGameExtension::SetActiveOp(coverLock.get(), !OrvGameData::Instance()->isUnlockStage(id));
}
