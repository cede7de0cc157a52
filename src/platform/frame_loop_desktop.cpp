// The desktop's frame loop (see frame_loop.h).
#include "platform/frame_loop.h"

namespace platform {

// The engine's real clock paces a windowed run itself.
int RunFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish,
                 FramePacing) {
    while (frame()) {
    }
    return finish();
}

bool AnimationFramesPaceFrames() {
    return false;
}

bool DrawsBestInSoftware() {
    return false;
}

bool StateGoesToConsole(const std::string&) {
    return false;
}

}  // namespace platform
