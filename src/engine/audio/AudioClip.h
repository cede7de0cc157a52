// A sound in memory: mono float samples at the mixer's rate. Clips are shared between the
// sources that play them and the mixer's voices (std::shared_ptr), so a clip stays alive while
// any voice still plays it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Samples per second of every clip and of the mixer's output.
inline constexpr int kAudioSampleRate = 44100;

/// One mono sound.
struct AudioClip {
    std::string name;                  ///< "coin", "engine", ...
    std::vector<float> samples;        ///< mono samples, -1..1
    int frequency = kAudioSampleRate;  ///< samples per second

    /// Seconds of sound at pitch 1.
    double length() const {
        return frequency > 0 ? static_cast<double>(samples.size()) / frequency : 0;
    }
};

/// Clips are handed around shared.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
