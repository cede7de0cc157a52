// What every harness shares: the input as text, a quiet debug log, and a check that stops the
// run (a finding) when a reader breaks its own promise.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/log.h"

namespace fuzz {

/// The fuzzer's bytes as a text.
inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// Sends the debug log nowhere: every refused input writes a line, which would slow the run.
inline void QuietLog() {
    platform::Log::SetSink([](const std::string&) {});
}

/// A finding: says which promise broke and stops the run.
inline void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    __builtin_trap();
}

}  // namespace fuzz
