// Where a run's car went, for drawing the run as a ghost beside a later race of the same car on
// the same stage: the body's place and turn and each wheel's spring and turn, sampled every few
// physics steps and eased in between. It is kept beside the best run's replay
// ("best-car2-stage0.ghost" beside "best-car2-stage0.replay") and names that replay by its
// checksum, so a track is never shown for a run it does not belong to. The byte format is
// described in docs/replays.md; DecodeGhost refuses what it cannot trust with one line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace replay {

/// The ghost track format this build writes and the newest it reads.
inline constexpr int kGhostFormatVersion = 1;
/// Physics steps between two recorded poses (a tenth of a second).
inline constexpr int kGhostSampleSteps = 5;
/// Files larger than this are refused unread (hours of racing fit).
inline constexpr size_t kMaxGhostBytes = 8 << 20;

/// The car at one moment: the body's place (metres) and turn (degrees, counter-clockwise,
/// counted on past a whole turn), each wheel's spring (metres along its axle line from where
/// it hangs at rest, in the body's frame) and turn (degrees, counted on).
struct CarPose {
    float x = 0, y = 0, angle = 0;
    float rearSpring = 0, frontSpring = 0;
    float rearTurn = 0, frontTurn = 0;
    bool operator==(const CarPose&) const = default;
};

struct GhostTrack {
    uint32_t replayChecksum = 0;  ///< the closing CRC-32 of the replay file it belongs to
    int sampleSteps = kGhostSampleSteps;
    int endStep = 0;  ///< physics steps of the run
    /// Where the wheels hang at rest, in the body's frame, metres.
    float rearX = 0, rearY = 0, frontX = 0, frontY = 0;
    /// poses[i] at step i * sampleSteps; the last one at endStep.
    std::vector<CarPose> poses;

    /// Poses a run of endStep steps has: one every sampleSteps and one at the end.
    static size_t PoseCount(int endStep, int sampleSteps);
    /// The pose at step, eased between the recorded ones; the first before the start and the
    /// last from the end on (the ghost stops where the run ended). None without poses.
    std::optional<CarPose> At(double step) const;
    /// The step at which poses[i] was taken.
    int StepOf(size_t i) const;
};

/// The bytes of a track, with poses rounded to the format's grain (a few millimetres, a
/// fraction of a degree).
std::string EncodeGhost(const GhostTrack& track);

/// The track in bytes, or none with why set to one line ("not a ghost track", "cut short",
/// "damaged or cut short (checksum)", "made by a newer game (format 2)").
std::optional<GhostTrack> DecodeGhost(const std::string& bytes, std::string* why);

}  // namespace replay
