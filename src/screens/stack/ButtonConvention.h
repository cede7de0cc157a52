// The one way every button of the game is written: ask the input gate, play the click, bounce
// the pressed button, and perform the action when the bounce says so.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}

/// Which bounce a button plays before (or while) its action runs.
enum class ButtonBounce {
    Short,  ///< the action runs about 0.1 s after the press (nearly every button)
    Full,   ///< the action runs at the end, about 0.7 s after the press (leaving a screen)
};

/// Handles a press of button: false (nothing happens) when the gate refuses; otherwise the
/// gate closes for lockSeconds of real time, the click plays and the action follows the bounce.
bool PressButton(engine::GameObject* button, float lockSeconds, ButtonBounce bounce,
                 std::function<void()> action);
