// The win screen "Win": the coins for finishing the stage (already credited by the race) and
// the best distance, with the lost screen's buttons. Like the lost screen it shows the banner
// and asks for the interstitial a second of real time after it opens; the back key and its
// close button close it, leaving the stopped race behind.
#pragma once

#include "race/GameOver.h"

class OrvWinRace : public GameOver {
  public:
    /// Set when the screen opens: it asked for the banner, so it hides it when it closes.
    bool isAds = false;

    /// Shows the localised "Bonus", " +" and bonus (the finishing coins only), and highScore
    /// in whole metres followed by "m".
    void SetLevelScore(int bonus, int highScore) override;

    void OnEnable() override;
    void OnDisable() override;
};
