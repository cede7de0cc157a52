/*
 * Covers a car's entry whenever the game data reports it locked.
 */
#include "screens/selection/OrvCarItem.h"

#include "data/OrvGameData.h"
#include "screens/stack/OrvGameExtension.h"

void OrvCarItem::CheckUnlock() {
    OrvGameExtension::SetActiveOp(coverLock.get(), !OrvGameData::Instance()->isUnlockCar(id));
}
