// Notes where a race's car goes as its ghost track: a pose before the first physics step and
// every few steps after, and one where the run ended. The recorder builds the track of every
// run raced; the player builds one while it drives a recorded run (another player's record
// becomes a ghost that way).
#pragma once

#include "replay/GhostTrack.h"

class CarController;

namespace replay {

class TrackBuilder {
  public:
    /// Starts a new track.
    void Begin() { track_ = {}; }
    /// The car is about to drive physics step step (counted from 0): every sampleSteps a pose.
    void BeforeStep(const CarController& car, int step);
    /// The run ended after endStep steps; car is where it came to rest (null once it is gone).
    void End(int endStep, const CarController* car);
    /// The track so far.
    const GhostTrack& track() const { return track_; }

  private:
    void NotePose(const CarController& car);
    GhostTrack track_;
};

/// Where car is now, its turns counted on from previous (the pose before, if any).
CarPose PoseOf(const CarController& car, const CarPose* previous, float rearY, float frontY);

}  // namespace replay
