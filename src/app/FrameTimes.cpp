/*
 * Keeps one duration per frame in memory and puts them all out in a single write.
 */
#include "app/FrameTimes.h"

#include <fstream>
#include <iostream>

#include "engine/core/Engine.h"
#include "platform/frame_loop.h"

namespace app {

void FrameTimes::Add(const engine::Engine& engine) {
    // The engine's time holds the frame's start while the clock runs on, so 0.016 s between them
    // is stored as 16.
    ms_.push_back((engine.clock().Now() - engine.time().realtimeSinceStartup) * 1000.0);
}

bool FrameTimes::Write(const std::string& target) const {
    if (platform::StateGoesToConsole(target)) {
        std::cout << "HILLDASH-FRAMES";
        for (double ms : ms_) std::cout << ' ' << ms;
        std::cout << std::endl;
        return static_cast<bool>(std::cout);
    }
    std::ofstream out(target, std::ios::trunc);
    for (double ms : ms_) out << ms << '\n';
    return static_cast<bool>(out);
}

}  // namespace app
