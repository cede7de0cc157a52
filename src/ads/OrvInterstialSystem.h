// Decides, each time a race ends, whether an interstitial is shown, alternating between video
// and static interstitials (a video one first after app start; showing the other kind as a
// fallback keeps the turn). A plain object the locator creates at app start.
#pragma once

#include <functional>

#include "ads/OrvInterstitialCounter.h"
#include "base/InterstitialPacing.h"

class AdAdapter;
class OrvAppConfigurationData;

class OrvInterstialSystem : public InterstitialPacing {
  public:
    /// adapter: the ads to show; config: the switches and thresholds, read on every decision.
    OrvInterstialSystem(std::function<AdAdapter*()> adapter,
                        std::function<const OrvAppConfigurationData&()> config);

    /// Arrival counters.
    OrvInterstitialCounter interstitialCounter;
    /// The next race-over ad should preferably be a video interstitial.
    bool videoInterTurn = true;

    void ShowInterstitialOrVideoAtGameOver() override;
    /// Race-over static interstitial only.
    void ShowInterstitialAtGameOver();
    /// Home-screen static interstitial.
    void ShowInterstitialAtHome();
    /// Stage-map static interstitial.
    void ShowInterstitialAtMap();

  private:
    bool ShowVideoFirst(AdAdapter& ads);
    bool ShowStaticFirst(AdAdapter& ads);
    void ShowStaticAt(bool enabled, int& counter,
                      bool (OrvInterstitialCounter::*allowed)(const OrvAppConfigurationData&)
                          const);

    std::function<AdAdapter*()> adapter_;
    std::function<const OrvAppConfigurationData&()> config_;
};
