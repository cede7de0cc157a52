// What the screens and the ad pacing ask of the ad adapter: the banner shown while a screen is
// up and hidden when it goes, and the full-screen ads with their readiness tests (a negative
// answer asks for a load). The adapter over the ad mediation service implements it; until
// that exists the locator's stand-in answers.
#pragma once

/// Where the banner sits on the screen.
enum class BannerPosition { top, bottom, custom };

class AdAdapter {
  public:
    virtual ~AdAdapter() = default;
    /// A screen wants the banner on screen at position (is_show) or off it.
    virtual void ShowBannter(bool is_show, BannerPosition position) = 0;
    /// A static interstitial is ready; when not, one is requested.
    virtual bool IsInsterstitailAvailable() = 0;
    /// Shows the static interstitial if ready, else requests one.
    virtual void ShowInterstitial() = 0;
    /// A video interstitial is ready; when not, one is requested.
    virtual bool IsInterstialVideoLoaded() = 0;
    /// Shows the video interstitial if ready.
    virtual void ShowInterstialVideo() = 0;
    /// Shows the rewarded video if ready, else requests one and gives the music back.
    virtual void ShowRewardBasedVideo() = 0;
};
