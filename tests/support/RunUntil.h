// Frames of an engine until a condition holds, for tests waiting on answers that come on wall
// time (the game server's, over loopback).
#pragma once

#include <chrono>
#include <functional>

#include "engine/core/Engine.h"
#include "platform/http.h"

namespace testing_support {

/// Runs frames until done() holds or seconds of wall time pass, waiting on the HTTP client's
/// activity between frames; false on time-out.
inline bool RunUntil(engine::Engine& engine, platform::HttpClient& http,
                     const std::function<bool()>& done, double seconds = 8) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.Frame();
        http.WaitForActivity(2);
    }
    return true;
}

}  // namespace testing_support
