/*
 * Checks the clips that SynthClips makes in code. Each is fetched by name and measured for length
 * and loudness, the two loops are checked where their end meets their start, and two clips are
 * made twice and compared sample by sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/SynthClips.h"

using namespace engine;

namespace {

// The largest jump between neighbouring samples inside the clip.
float LargestStep(const std::vector<float>& s) {
    // Stays 0 for fewer than two samples, as there is no step to measure.
    float m = 0;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
    return m;
}

TEST(SynthClipsTest, EveryClipIsAudibleAndInRange) {
    struct Case {
        std::string name;
        double minSeconds;
        double maxSeconds;
    };
    for (const Case& c : {Case{"click", 0.01, 0.1}, Case{"coin", 0.2, 0.6}, Case{"nitro", 0.5, 1.5},
                          Case{"engine", 0.2, 1.0}, Case{"music", 8, 16}, Case{"fuel", 0.2, 0.8},
                          Case{"fanfare", 0.8, 2.0}, Case{"thud", 0.1, 0.5}}) {
        AudioClipPtr clip = SynthClips::ByName(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->name, c.name);
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        float peak = 0;
        for (float v : clip->samples) {
            // Tested sample by sample, because std::max would pass over a NaN and leave the peak
            // looking normal.
            ASSERT_TRUE(std::isfinite(v)) << c.name;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.3f) << c.name;
        EXPECT_LE(peak, 1.0f) << c.name;
    }
    EXPECT_FALSE(SynthClips::ByName("horn"));
}

TEST(SynthClipsTest, LoopsHaveNoSeam) {
    for (AudioClipPtr clip : {SynthClips::EngineLoop(), SynthClips::Music()}) {
        const auto& s = clip->samples;
        // In a loop the last sample is followed by the first, so that jump must be no larger than
        // those inside the clip, or it could be heard as a click.
        const float seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, LargestStep(s))
            << clip->name << ": the wrap jumps more than any step inside";
    }
}

TEST(SynthClipsTest, ClipsAreTheSameEveryTime) {
    EXPECT_EQ(SynthClips::Nitro()->samples, SynthClips::Nitro()->samples);
    EXPECT_EQ(SynthClips::Music()->samples, SynthClips::Music()->samples);
}

}  // namespace
