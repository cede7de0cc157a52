// How long a granted button press closes the input gate, in seconds of real time. Every button
// of the game asks the gate with one of these.
#pragma once

namespace input_locks {

/// An ordinary button, and the back key.
inline constexpr float kTap = 0.25f;
/// Starting a race from home.
inline constexpr float kStartRace = 2.0f;
/// Leaving a race from the pause screen (restart, home).
inline constexpr float kLeaveRace = 5.0f;

}  // namespace input_locks
