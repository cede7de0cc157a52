/*
 * Brings up the Facebook platform on waking: one already initialised is only activated, otherwise
 * Init runs and activation waits for its answer.
 */
#include "online/OrvFacebookInit.h"

#include "engine/core/Time.h"
#include "platform/log.h"

void OrvFacebookInit::Awake() {
    if (!platform) {
        platform::Log::Debug("Failed to Initialize the Facebook SDK");
        return;
    }
    if (platform->IsInitialized()) {
        platform->ActivateApp();
        return;
    }
    platform::Log::Debug("Initialize the Facebook SDK");
    platform->Init(
        [life = std::weak_ptr<char>(life_), facebook = platform] {
            // The lambda holds its own platform pointer and gives up without activating once this
            // component is gone.
            if (life.expired()) return;
            if (facebook->IsInitialized()) {
                platform::Log::Debug("Signal an app activation App Event");
                facebook->ActivateApp();
            } else {
                platform::Log::Debug("Failed to Initialize the Facebook SDK");
            }
        },
        [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1 : 0); });
}
