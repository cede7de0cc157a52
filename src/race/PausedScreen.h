// The pause screen "Paused". While it is open the game clock stands still and the car has no
// drive; the banner shows. Resume closes it through the stack (which starts the clock and the
// car again), restart reloads the stage, home closes it through the stack, which then loads
// "Home". Restart and home lock all input for 5 s so nothing else happens on the way out.
#pragma once

#include "base/PauseState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PausedScreen : public engine::Component, public IPauseScreen {
  public:
    using State = PauseState;

    /// What the player chose (RESUME until a button says otherwise); the stack reads it when
    /// the screen closes.
    State state() const override { return state_; }

    /// Resume: closed through the stack, which starts the clock and the car again.
    void OnCloseButtonPressed(engine::GameObject* button);
    /// Restart: the clock runs again and the stage reloads 0.3 s later, one more game counted.
    void OnResetButtonPressed(engine::GameObject* button);
    /// Home: closed through the stack, which loads "Home" 0.19 s later.
    void OnBackHomeButtonPressed(engine::GameObject* button);

    void OnEnable() override;
    void OnDisable() override;

  private:
    State state_ = State::RESUME;
};
