// What the platform knows of a game controller beyond SDL's own database: a browser lays out
// every pad it recognises in the W3C "standard" order (face buttons 0-3, shoulders 4-5,
// triggers 6-7, back and start 8-9, stick presses 10-11, the pad's arrows 12-15, the guide
// 16; sticks on axes 0-3), which SDL's browser back end does not map by itself. The desktop
// knows nothing more than SDL does.
#pragma once

namespace platform {

/// True when the joystick SDL lists at deviceIndex is a pad the browser lays out in the
/// standard order; always false on the desktop.
bool IsStandardGamepad(int deviceIndex);

}  // namespace platform
