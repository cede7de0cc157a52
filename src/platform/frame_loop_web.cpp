// The browser's frame loop (see frame_loop.h): between frames the game hands the page back to
// the browser and goes on at its next animation frame (emscripten's Asyncify keeps the game's
// stack meanwhile), so the page never blocks. A run on the simulated clock (headless) plays as
// many frames as fit in a slice of an animation frame before it hands the page back; a run
// the display paces plays one. When the run
// is over the page's onGameEnd hears its exit code.
#include <emscripten/emscripten.h>

#include "platform/frame_loop.h"
#include "platform/storage.h"

namespace {

// The time frames may take before the page is handed back, in milliseconds.
constexpr double kSliceMilliseconds = 12;

}  // namespace

// Suspends the game until the browser's next animation frame.
EM_JS(void, hd_wait_for_animation_frame, (), {
    Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); });
});

namespace platform {

int RunFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish,
                 FramePacing pacing) {
    double sliceStart = emscripten_get_now();
    while (frame()) {
        // A frame the display never shows is a frame's work for nothing.
        if (pacing == FramePacing::Simulated &&
            emscripten_get_now() - sliceStart < kSliceMilliseconds)
            continue;
        hd_wait_for_animation_frame();
        sliceStart = emscripten_get_now();
    }
    const int code = finish();
    // What the run wrote is in the browser's lasting storage before the page hears of the end.
    Storage::Flush();
    // The page hears that the run is over (its exit code); the page itself stays.
    EM_ASM(
        {
            if (Module["onGameEnd"]) Module["onGameEnd"]($0);
        },
        code);
    return code;
}

bool AnimationFramesPaceFrames() {
    return true;
}

bool DrawsBestInSoftware() {
    return false;
}

bool StateGoesToConsole(const std::string& target) {
    return target == "console";
}

}  // namespace platform
