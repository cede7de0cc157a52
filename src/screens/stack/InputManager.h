// The input gate. Every button handler asks canInput first; a granted press closes the gate
// for a short time of real time, so that a double tap or a tap during a screen transition does
// nothing. The scene's event system is switched off and on with the gate.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

class InputManager : public engine::Singleton<InputManager> {
  public:
    /// The gate: true when presses are accepted. Kept across scene loads for the engine's run;
    /// a fresh engine starts open.
    static bool isTouchAvailable();
    /// The scene's user-interface event system, enabled and disabled with the gate.
    engine::Weak<engine::Component> eventSystem;
    /// The pending re-opening of the gate.
    engine::RoutineHandle corEnableTouch;

    /// Whether a press is accepted; when it is and disableOnAvailable, closes the gate for delay
    /// seconds of real time. A refused call changes nothing.
    bool canInput(float delay, bool disableOnAvailable);
    /// Closes the gate now and re-opens it delay seconds of real time from now.
    void DisableTouchForDelay(float delay);
    /// Closes the gate with no re-opening.
    void DisableTouch();
    /// Opens the gate and the event system.
    void EnableTouch();
    /// Sets the flag alone, leaving the event system as it is.
    void SetUITouchAble(bool isEnable);
    /// The routine that re-opens the gate once delay seconds of real time have passed.
    engine::Routine EnbaleTouchAfterDelay(float delay);

    void OnEnable() override;

  private:
    static void SetGate(bool open);
    void CloseFor(float delay);
    void SetEventSystem(bool enabled);
    bool firstEnableDone_ = false;
};
