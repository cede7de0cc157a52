#include "engine/core/Clock.h"

#include <thread>

#include "platform/frame_loop.h"

namespace engine {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double RealClock::NextFrame(int targetFrameRate) {
    // In the browser a sleep would spin the page's only thread: its animation frames pace it.
    if (targetFrameRate > 0 && !platform::AnimationFramesPaceFrames()) {
        const double due = lastFrame_ + 1.0 / targetFrameRate;
        const double now = Now();
        if (due > now) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
    }
    lastFrame_ = Now();
    return lastFrame_;
}

double SimulatedClock::NextFrame(int) {
    // Counting frames rather than summing keeps the clock exact over long runs.
    ++frames_;
    now_ = static_cast<double>(frames_) * step_;
    return now_;
}

}  // namespace engine
