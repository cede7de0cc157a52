// What the pause screen's buttons chose before they closed it; the back-key rule of the screen
// stack reads it when the pause screen is closed.
#pragma once

enum class PauseState { RESUME = 0, RESTART = 1, EXIT = 2 };

/// Implemented by the pause screen so the stack can read its state without knowing the screen.
class IPauseScreen {
  public:
    virtual ~IPauseScreen() = default;
    /// The choice made on the screen (RESUME by default).
    virtual PauseState state() const = 0;
};
