// Stand-ins for the locator's services whose back ends are not part of the game yet: every
// request is answered by doing nothing (analytics still writes its debug line), and the first
// request of each kind in a run writes one line to the debug log saying so.
#pragma once

#include "base/AdAdapter.h"
#include "base/Analytics.h"
#include "base/InterstitialPacing.h"
#include "base/RewardedVideos.h"

class AdStandIn : public AdAdapter, public InterstitialPacing, public RewardedVideos {
public:
    /// Ignored; logs "Ads: no ad service yet; banner request ignored" the first time.
    void ShowBannter(bool is_show, BannerPosition position) override;
    /// Ignored; logs "Ads: no ad service yet; interstitial request ignored" the first time.
    void ShowInterstitialOrVideoAtGameOver() override;
    /// Nothing is ever ready.
    bool IsInsterstitailAvailable() override { return false; }
    void ShowInterstitial() override { ShowInterstitialOrVideoAtGameOver(); }
    bool IsInterstialVideoLoaded() override { return false; }
    void ShowInterstialVideo() override { ShowInterstitialOrVideoAtGameOver(); }
    /// Ignored; logs "Ads: no ad service yet; video request ignored" the first time.
    void ShowRewardBasedVideo() override;
    void RequestVideo() override {}
    bool isVideoReward() override { return false; }
    void ShowVideoAds() override { ShowRewardBasedVideo(); }

private:
    bool bannerNoted_ = false;
    bool interstitialNoted_ = false;
    bool videoNoted_ = false;
};

class AnalyticsStandIn : public Analytics {
public:
    /// Writes "LogScreen: " + name; the first event also logs that no analytics back end is
    /// connected.
    void LogScreen(const std::string& name) override;

private:
    bool noted_ = false;
};
