/*
 * Decides when an interstitial may appear and which kind. Each entry point checks its config
 * switch, counts the visit, and shows an ad only if the counter allows it and one is loaded. The
 * game-over path with video alternates between video and static ads through videoInterTurn; the
 * other three show static ads only and share ShowStaticAt. The adapter and the config are fetched
 * through functions at each call, so changes to either take effect at once.
 */
#include "ads/OrvInterstialSystem.h"

#include "base/AdAdapter.h"
#include "data/OrvAppConfigurationData.h"
#include "platform/log.h"

OrvInterstialSystem::OrvInterstialSystem(std::function<AdAdapter*()> adapter,
                                         std::function<const OrvAppConfigurationData&()> config)
    : adapter_(std::move(adapter)), config_(std::move(config)) {}

void OrvInterstialSystem::ShowInterstitialOrVideoAtGameOver() {
    const OrvAppConfigurationData& config = config_();
    if (!config.isEnabledInterstitialGameOver) return;
    // Counted before the test, so the current game over is included in it.
    interstitialCounter.ArriveGameOver();
    const bool allowed = interstitialCounter.IsCounterReachToShowAtGameover(config);
    platform::Log::Debug(std::string("IsAllowShowAtGameOver ") + (allowed ? "True" : "False"));
    AdAdapter* ads = adapter_();
    if (!allowed || !ads) return;
    const bool shown = videoInterTurn ? ShowVideoFirst(*ads) : ShowStaticFirst(*ads);
    // When nothing was loaded the count is kept, so the next game over can try again.
    if (shown) interstitialCounter.ResetArriveGameOver();
}

// The turn passes only when the preferred kind was shown; a fallback keeps it.
bool OrvInterstialSystem::ShowVideoFirst(AdAdapter& ads) {
    if (ads.IsInterstialVideoLoaded()) {
        ads.ShowInterstialVideo();
        videoInterTurn = false;
        return true;
    }
    // If it is the video's turn but only a static ad is loaded, the static ad is shown and
    // videoInterTurn stays true, so video is preferred next time too.
    if (ads.IsInsterstitailAvailable()) {
        ads.ShowInterstitial();
        return true;
    }
    return false;
}

bool OrvInterstialSystem::ShowStaticFirst(AdAdapter& ads) {
    if (ads.IsInsterstitailAvailable()) {
        ads.ShowInterstitial();
        videoInterTurn = true;
        return true;
    }
    if (ads.IsInterstialVideoLoaded()) {
        ads.ShowInterstialVideo();
        return true;
    }
    return false;
}

void OrvInterstialSystem::ShowInterstitialAtGameOver() {
    ShowStaticAt(config_().isEnabledInterstitialGameOver, interstitialCounter._gameOverCounter,
                 &OrvInterstitialCounter::IsCounterReachToShowAtGameover);
}

void OrvInterstialSystem::ShowInterstitialAtHome() {
    ShowStaticAt(config_().isEnabledInterstitialHomeScreen, interstitialCounter._homeCounter,
                 &OrvInterstitialCounter::IsAllowShowAtHome);
}

void OrvInterstialSystem::ShowInterstitialAtMap() {
    ShowStaticAt(config_().isEnabledInterstitialMapScreen, interstitialCounter._mapCounter,
                 &OrvInterstitialCounter::IsAllowShowAtMap);
}

// counter refers to a field of interstitialCounter that the allowed test is expected to read, so
// it is raised before the test. It goes back to 0 only after an ad is shown; with no adapter or no
// loaded ad the visit still counts.
void OrvInterstialSystem::ShowStaticAt(
    bool enabled, int& counter,
    bool (OrvInterstitialCounter::*allowed)(const OrvAppConfigurationData&) const) {
    if (!enabled) return;
    ++counter;
    AdAdapter* ads = adapter_();
    if (!ads) return;
    // The readiness test comes first, so a load is asked for even below the threshold.
    const bool ready = ads->IsInsterstitailAvailable();
    if (ready && (interstitialCounter.*allowed)(config_())) {
        ads->ShowInterstitial();
        counter = 0;
    }
}
