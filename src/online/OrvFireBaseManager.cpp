/*
 * Starts Firebase's asynchronous dependency check and sends named events to Flurry, adding
 * Firebase once that check has succeeded. Start has to run before Firebase can receive anything,
 * and the worker's verdict reaches LogScreen and Update through one shared atomic.
 */
#include "online/OrvFireBaseManager.h"

#include "online/FlurryAnalytics.h"
#include "platform/log.h"

bool OrvFireBaseManager::isAvaiableAndAreadlyInit() const {
    return state_->outcome.load(std::memory_order_acquire) == kAvailable;
}

void OrvFireBaseManager::Start() {
    if (!firebase) {
        platform::Log::Debug("OrvFireBaseManager: no Firebase platform; events go to Flurry only");
        return;
    }
    // Runs on Firebase's worker thread: it touches the shared state and the platform (kept
    // alive by the capture) and nothing else.
    firebase->CheckAndFixDependenciesAsync(
        [state = state_, platform = firebase](const platform::FirebaseDependencyStatus& status) {
            if (status.available()) {
                platform->ObtainDefaultInstance();
                // Stored after ObtainDefaultInstance, so a thread that loads kAvailable also finds
                // the default instance obtained.
                state->outcome.store(kAvailable, std::memory_order_release);
            } else {
                state->failedStatus = status.name;
                state->outcome.store(kFailed, std::memory_order_release);
            }
        });
}

void OrvFireBaseManager::Update() {
    // Pending and available both leave here, so failedStatus is read only after the acquire load
    // has seen kFailed.
    if (failureReported_ || state_->outcome.load(std::memory_order_acquire) != kFailed) return;
    failureReported_ = true;
    platform::Log::Debug("Could not resolve all Firebase dependencies: " + state_->failedStatus);
}

void OrvFireBaseManager::LogScreen(const std::string& log) {
    platform::Log::Debug("LogScreen: " + log);
    if (firebase && isAvaiableAndAreadlyInit()) firebase->LogEvent(log);
    FlurryAnalytics::SharedInstance()->LogEvent(log);
}
