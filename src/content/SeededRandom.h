// A small seeded random sequence (SplitMix64) for content: fully specified, unlike the
// standard distributions, so the terrain and the scenery are the same on every machine.
#pragma once

#include <cstdint>

namespace content {

class SeededRandom {
  public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}
    /// The next 64 random bits.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A double in [0, 1) with 53 random bits.
    double Next01() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    /// A float in [0, 1) with 24 random bits.
    float Next01f() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    /// A float in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01f(); }

  private:
    uint64_t state_;
};

}  // namespace content
