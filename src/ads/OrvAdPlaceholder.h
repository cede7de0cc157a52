// Stands in for the ad adapter and the interstitial pacing until the ad service is connected:
// every request is ignored, and the first banner request and the first interstitial request
// of a run each write one line to the debug log saying so.
#pragma once

#include "ads/IOrvInterstialSystem.h"
#include "ads/IOrvTapdaqAdapter.h"

class OrvAdPlaceholder : public IOrvTapdaqAdapter, public IOrvInterstialSystem {
  public:
    /// Ignored; logs "Ads: no ad service yet; banner request ignored" the first time.
    void ShowBannter(bool is_show, BannerPosition position) override;
    /// Ignored; logs "Ads: no ad service yet; interstitial request ignored" the first time.
    void ShowInterstitialOrVideoAtGameOver() override;

  private:
    bool bannerNoted_ = false;
    bool interstitialNoted_ = false;
};
