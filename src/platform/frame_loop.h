// The game's frame loop, as the platform runs it: on the desktop a plain loop; in the browser one
// frame per animation frame (the page never blocks), the run's end handed on as the page's exit.
#pragma once

#include <functional>
#include <string>

namespace platform {

/// Calls frame until it returns false, then returns finish's exit code. In the browser this
/// returns to the page at once and the frames go on from its animation frames; the objects the
/// two functions use stay alive (the caller's frame is never unwound), and finish's code ends
/// the page's program.
int RunFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish);

/// True when the browser's animation frames pace the frames (the page never blocks between
/// them, so nothing may sleep there); false on the desktop, whose clock sleeps to its frame
/// rate.
bool AnimationFramesPaceFrames();

/// True when a run's state, asked for at target, goes to the console as one line instead of a
/// file: "console" in the browser, which has no file a test could read.
bool StateGoesToConsole(const std::string& target);

}  // namespace platform
