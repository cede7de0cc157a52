/*
 * At start, passes its scene text to the game system's analytics.
 */
#include "online/OrvFirebaseLog.h"

#include "base/OrvGameSystem.h"

void OrvFirebaseLog::Start() {
    OrvGameSystem::Instance()->fireBaseManager->LogScreen(log);
}
