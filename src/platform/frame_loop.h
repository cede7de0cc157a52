// The game's frame loop, as the platform runs it: on the desktop a plain loop; in the browser one
// frame per animation frame (the page never blocks), the run's end handed on as the page's exit.
#pragma once

#include <functional>
#include <string>

namespace platform {

/// How the frames of a run follow one another: one frame for each picture the display shows,
/// or (a run on the simulated clock, which shows nothing) as many as the machine makes.
enum class FramePacing { Display, Simulated };

/// Calls frame until it returns false, then returns finish's exit code. In the browser this
/// returns to the page at once and the frames go on from its animation frames (one each when
/// paced by the display, as many as fit in a slice of one otherwise); the objects the two
/// functions use stay alive (the caller's frame is never unwound), and finish's code ends the
/// page's program.
int RunFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish,
                 FramePacing pacing);

/// True when the browser's animation frames pace the frames (the page never blocks between
/// them, so nothing may sleep there); false on the desktop, whose clock sleeps to its frame
/// rate.
bool AnimationFramesPaceFrames();

/// True when our software rasterizer draws better here than the platform's accelerated
/// renderer (docs/browser.md has the browser's figures); false on the desktop and, for now, in
/// the browser.
bool DrawsBestInSoftware();

/// True when a run's state, asked for at target, goes to the console as one line instead of a
/// file: "console" in the browser, which has no file a test could read.
bool StateGoesToConsole(const std::string& target);

}  // namespace platform
