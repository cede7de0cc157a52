/*
 * Runs the start-up sequence and leaves for the home scene. The routine either starts the server
 * pull, whose end arrives through one of two DataSync events, or skips it. Both events and both
 * shortcuts meet in PullFromServerCompleted, where a flag lets only the first caller through.
 */
#include "screens/loading/OrvLoadingScreen.h"

#include "base/DataSync.h"
#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "platform/device.h"
#include "platform/log.h"
#include "screens/loading/OrvFadeLoading.h"

namespace {
bool InternetReachable() {
    return platform::Device::IsInternetReachable();
}
}  // namespace

void OrvLoadingScreen::OnEnable() {
    // Enabling the object again must not subscribe twice or start a second routine.
    if (started_) return;
    started_ = true;
    StartSequence();
}

void OrvLoadingScreen::StartSequence() {
    if (!InternetReachable()) platform::Log::Debug("Don't have internet");
    platform::Log::Debug(InternetReachable() ? "Have internet second time"
                                             : "Don't have internet second time");
    gameSystem = OrvGameSystem::Instance();
    gameData = OrvGameData::Instance();
    gameSystem->CreateVersionUpdateManager()->InitAndExecute();
    // Subscribed before the routine starts, so that even a pull that ends at once is heard.
    DataSync::onCompleted.Add(this, &OrvLoadingScreen::onCompleted);
    DataSync::onFialed.Add(this, &OrvLoadingScreen::onFialed);
    StartRoutine(WaitingFacebookInitialize());
}

engine::Routine OrvLoadingScreen::WaitingFacebookInitialize() {
    for (;;) {
        // Checked on every turn, so losing the network during the wait ends it too.
        if (!InternetReachable()) {
            PullFromServerCompleted();
            co_return;
        }
        // Read afresh after each wait, since the weakly held locator may be gone by then.
        OrvGameSystem* system = gameSystem.get();
        const FacebookAccount* facebook = system ? system->facebookService : nullptr;
        // A missing account service is not waited for; only one that is present and uninitialised
        // holds the loop.
        if (facebook && !facebook->IsInitialized()) {
            co_await engine::WaitForSeconds{1};
            continue;
        }
        if (system && system->dataServerService) {
            // The routine ends after this; onCompleted or onFialed carries on from here.
            system->dataServerService->PullDataFromServer();
        } else {
            PullFromServerCompleted();
        }
        co_return;
    }
}

void OrvLoadingScreen::onCompleted() {
    PullFromServerCompleted();
}

void OrvLoadingScreen::onFialed() {
    PullFromServerCompleted();
}

void OrvLoadingScreen::PullFromServerCompleted() {
    if (isPullingComplete) return;
    isPullingComplete = true;
    Unsubscribe();
    // Comes before the load because FadeOut is what marks the overlay to outlive the scene change.
    if (OrvFadeLoading* fade = fadeLoading.get()) fade->FadeOut();
    engine().LoadScene("Home");
}

void OrvLoadingScreen::OnDestroy() {
    // Covers a screen destroyed before the pull ends, whose handlers would otherwise stay on the
    // shared events.
    Unsubscribe();
}

void OrvLoadingScreen::Unsubscribe() {
    DataSync::onCompleted.Remove(this, &OrvLoadingScreen::onCompleted);
    DataSync::onFialed.Remove(this, &OrvLoadingScreen::onFialed);
}
