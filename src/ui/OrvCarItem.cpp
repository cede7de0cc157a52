/*
 * Reads the lock state from OrvGameData each time the base class's OnEnable calls CheckUnlock.
 */
#include "ui/OrvCarItem.h"

#include "data/OrvGameData.h"
#include "ui/OrvGameExtension.h"

void OrvCarItem::CheckUnlock() {
    OrvGameExtension::SetActiveOp(coverLock.get(), !OrvGameData::Instance()->isUnlockCar(id));
}
