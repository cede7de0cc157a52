// The screens that close or interrupt a run, in a plain first form: "GameOver" (GameOver) and
// "Win" (OrvWinRace) show the run's numbers and offer replay and the way home; "Paused"
// (PausedScreen) freezes the race while it is open and resumes, restarts or leaves it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "race/PauseState.h"

/// The lost screen "GameOver".
class GameOver : public engine::Component {
  public:
    /// This run's distance.
    engine::Weak<engine::Text> txtScore;
    /// The best distance of the car on the stage.
    engine::Weak<engine::Text> txtBestScore;

    /// Shows score and highScore, whole metres followed by "m".
    virtual void SetLevelScore(int score, int highScore);
    /// Replay: time scale 1 and the stage again.
    void OnReplayButtonPressed(engine::GameObject* button);
    /// Back home: time scale 1 and the scene "Home".
    void OnBackHomeButtonPressed(engine::GameObject* button);
};

/// The win screen "Win".
class OrvWinRace : public GameOver {
  public:
    /// Shows the coins for finishing (" +" and bonus) and the best distance in whole metres.
    void SetLevelScore(int bonus, int highScore) override;
};

/// The pause screen "Paused": the clock stands still and the car's drive is off while it is open.
class PausedScreen : public engine::Component, public IPauseScreen {
  public:
    /// What the player chose; the stack reads it when the screen closes.
    PauseState state() const override { return state_; }
    /// Resume: closed through the stack, which starts the clock and the car again.
    void OnCloseButtonPressed(engine::GameObject* button);
    /// Restart: time scale 1 and the stage again.
    void OnResetButtonPressed(engine::GameObject* button);
    /// Home: closed through the stack, which loads "Home".
    void OnBackHomeButtonPressed(engine::GameObject* button);

    void OnEnable() override;

  private:
    PauseState state_ = PauseState::RESUME;
};
