// What the screens ask of the ad adapter: the banner shown while a screen is up and hidden
// when it goes. The adapter over the ad mediation service implements it; until that exists the
// locator's stand-in answers.
#pragma once

/// Where the banner sits on the screen.
enum class BannerPosition { top, bottom, custom };

class AdAdapter {
public:
    virtual ~AdAdapter() = default;
    /// A screen wants the banner on screen at position (is_show) or off it.
    virtual void ShowBannter(bool is_show, BannerPosition position) = 0;
};
