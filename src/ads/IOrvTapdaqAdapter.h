// What the screens ask of the ad adapter: the banner shown while a screen is up and hidden
// when it goes. The adapter over the ad mediation service implements it; until that exists the
// placeholder answers (OrvAdPlaceholder).
#pragma once

/// Where the banner sits on the screen.
enum class BannerPosition { top, bottom, custom };

class IOrvTapdaqAdapter {
  public:
    virtual ~IOrvTapdaqAdapter() = default;
    /// A screen wants the banner on screen at position (is_show) or off it.
    virtual void ShowBannter(bool is_show, BannerPosition position) = 0;
};
