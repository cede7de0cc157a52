// The lost screen "GameOver": this run's distance and the best distance of the car on the
// stage, replay (the stage again, one more game counted), watch (the run just finished played
// again, shown while it can be) and the way home. While it is open the banner shows, and one
// second of real time after it opens (the game clock stands still) it asks the interstitial
// pacing for an ad, unless the run on show was a watched one. Its close button and the back
// key do nothing: the stack keeps "GameOver" on top.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "race/RunEarnings.h"

class GameOver : public engine::Component {
  public:
    /// This run's distance.
    engine::Weak<engine::Text> txtScore;
    /// The best distance of the car on the stage.
    engine::Weak<engine::Text> txtBestScore;
    /// How the run ended, and the new-best mark when the best was beaten (under the title).
    engine::Weak<engine::Text> txtRunEnd;
    /// The watch button, active while the run just finished can be watched.
    engine::Weak<engine::GameObject> btWatchReplay;

    /// One line of the run's coins: shown only when its source paid something.
    struct EarningLine {
        CoinSource source = CoinSource::Road;
        engine::Weak<engine::GameObject> row;
        engine::Weak<engine::Text> amount;
    };
    /// The lines of the run's coins, in list order; the shown ones stack from earningTop down.
    std::vector<EarningLine> earningLines;
    float earningTop = 0;    ///< y of the first shown line, canvas units
    float earningStep = 26;  ///< from one shown line to the next, canvas units
    /// The run's coins in all: the sum of the lines, what the balance grew by.
    engine::Weak<engine::Text> txtEarnedTotal;
    /// The stage's targets reached, "3/5", and how many this run reached ("+1").
    engine::Weak<engine::Text> txtTargets;

    /// Shows score (this run) and highScore (the best), whole metres followed by "m".
    virtual void SetLevelScore(int score, int highScore);
    /// Shows how the run ended (the language tag endTag) and, with newBest, the new-best mark.
    void ShowRunEnd(const std::string& endTag, bool newBest);
    /// Lists what the run earned and what for, and the stage's targets reached.
    void ShowResult(const RunResult& runResult);
    /// The run on show, as ShowResult last had it.
    const RunResult& result() const { return result_; }
    /// Close: asks the stack to close the top screen (it keeps "GameOver"; it closes "Win").
    void OnHomeButtonPressed(engine::GameObject* button);
    /// Replay: the clock runs again and the stage reloads 0.3 s later, one more game counted.
    void OnReplayButtonPressed(engine::GameObject* button);
    /// Watch: the run just finished plays again in the game; its end brings this screen back.
    void OnWatchReplayButtonPressed(engine::GameObject* button);
    /// Back home: the clock runs again and "Home" loads.
    void OnBackHomeButtonPressed(engine::GameObject* button);
    /// Asks the device to open the game's page in the store, for a review.
    void Rate();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Shows the banner and asks for the interstitial a second of real time later.
    void ShowAds();
    /// Shows the watch button when the run just finished can be watched.
    void ShowWatchButton();

  private:
    engine::Routine AskForInterstitial();
    void ShowEarnings();
    void ShowTargets();

    RunResult result_;
};
