// The win screen "Win": the coins for finishing the stage (already credited by the race) and
// the best distance, with the lost screen's buttons. Like the lost screen it shows the banner
// and asks for the interstitial a second of real time after it opens; the back key and its
// close button close it, leaving the stopped race behind.
//
// Under the results it shows the way on: the stage after this one, raced at once when it is
// unlocked, unlocked there for its price when the balance covers it, or its price when not.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "race/GameOver.h"

class OrvWinRace : public GameOver {
  public:
    /// The stage after the one won: its id (-1 when this was the last) and its price.
    struct NextStage {
        int id = -1;
        int price = 0;
    };

    /// Set when the screen opens: it asked for the banner, so it hides it when it closes.
    bool isAds = false;

    /// The stage after this one (set in the template).
    NextStage nextStage;
    /// The strip with the way on; hidden when there is no next stage.
    engine::Weak<engine::GameObject> nextStagePanel;
    /// The next stage's name.
    engine::Weak<engine::Text> txtNextStage;
    /// The next stage's price while it is locked.
    engine::Weak<engine::Text> txtNextPrice;
    /// The price with its coin, hidden once the stage is the player's.
    engine::Weak<engine::GameObject> nextStagePrice;
    /// Races the next stage (shown when it is unlocked).
    engine::Weak<engine::GameObject> btNextStage;
    /// Unlocks the next stage (shown when it is locked and the balance covers its price).
    engine::Weak<engine::GameObject> btUnlockNext;
    /// "Not enough coins" (shown when it is locked and the balance falls short).
    engine::Weak<engine::GameObject> lblShortOfCoins;

    /// Shows the localised "Bonus", " +" and bonus (the finishing coins only), and highScore
    /// in whole metres followed by "m".
    void SetLevelScore(int bonus, int highScore) override;
    /// Shows the next stage as it stands now: race it, unlock it or its price.
    void ShowNextStage();
    /// Next stage: selects it and races it (one more game counted).
    void OnNextStagePressed(engine::GameObject* button);
    /// Unlock: buys the next stage when the balance covers it; then it can be raced.
    void OnUnlockNextPressed(engine::GameObject* button);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void UnlockNext();
    void RaceNext();
};
