// What the race-over screens ask of the interstitial pacing: decide, once per lost or won run,
// whether a full-screen ad is shown. The pacing service implements it; until that exists the
// locator's stand-in answers.
#pragma once

class InterstitialPacing {
  public:
    virtual ~InterstitialPacing() = default;
    /// A race-over screen has been up for a second: show an interstitial if the pacing allows.
    virtual void ShowInterstitialOrVideoAtGameOver() = 0;
};
