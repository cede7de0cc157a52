// The plain value types of the input module: keyboard keys, game-controller buttons and
// window events, with the names the script runner and the stored key bindings use for them.
#pragma once

#include <string>

namespace engine {

/// A keyboard key the game reads.
enum class Key {
    None,
    Escape,
    Space,
    Return,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    LShift,
    RShift,
    LCtrl,
    RCtrl,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LAlt,
    RAlt,
    Count
};

/// The key for a runner name ("escape", "space", "b", "left", "f1", "return"/"enter"), or None.
Key KeyFromName(const std::string& name);
/// The runner name of a key ("escape", "d", "f11"); "" for None.
std::string KeyName(Key key);

/// A game-controller button as SDL's controller database names it; the triggers count as
/// buttons while pressed past halfway.
enum class PadButton {
    None,
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,
    RightTrigger,
    Count
};

/// The button for a runner name ("a", "start", "dpad-up", "lb", "rt"), or None.
PadButton PadButtonFromName(const std::string& name);
/// The runner name of a button ("a", "dpad-left", "rt"); "" for None.
std::string PadButtonName(PadButton button);

/// A key or a controller button, as the capture hands it over.
struct InputControl {
    Key key = Key::None;
    PadButton pad = PadButton::None;
};

/// Something that happened to the game's window.
struct WindowEvent {
    enum class Type { FocusLost, FocusGained, Minimized, Restored, Hidden, Shown, Resized, Moved };
    Type type = Type::FocusLost;
    int x = 0;  ///< the new width (Resized) or left edge (Moved), pixels
    int y = 0;  ///< the new height (Resized) or top edge (Moved), pixels
};

}  // namespace engine
