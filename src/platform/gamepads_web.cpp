// The browser's game controllers (see gamepads.h). SDL lists the browser's pads in the order
// they connected, which is the order of the connected ones in navigator.getGamepads().
#include <emscripten/emscripten.h>

#include "platform/gamepads.h"

// JavaScript: the C++ formatter would split its ===.
// clang-format off
EM_JS(int, hd_is_standard_gamepad, (int index), {
    if (!navigator.getGamepads) return 0;
    var pads = Array.from(navigator.getGamepads()).filter(function(p) { return p && p.connected; });
    return pads[index] && pads[index].mapping === "standard" ? 1 : 0;
});
// clang-format on

namespace platform {

bool IsStandardGamepad(int deviceIndex) {
    return hd_is_standard_gamepad(deviceIndex) != 0;
}

}  // namespace platform
