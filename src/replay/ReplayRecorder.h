// Records every race as its inputs: the drive the car read on each physics step, the nitro
// pushes, the space-key pushes and the pauses, with the player's set-up at the start and the
// outcome at the end; beside them, every few steps, where the car was (its ghost track). A
// finished run is kept (last run, best run per car and stage with its ghost track) in the data
// folder's replays/ folder. Writes one debug log line per run kept:
//   ReplayRecorder: kept stage 0, car 2, won at 3700.0 m (1412 bytes)
#pragma once

#include "engine/core/Module.h"
#include "race/DriveTap.h"
#include "replay/RaceWatch.h"
#include "replay/TrackBuilder.h"

namespace replay {

class ReplayRecorder : public engine::EngineModule, public DriveTap {
  public:
    void PollEvents(engine::Engine& engine) override;
    void Pump(engine::Engine& engine) override;
    void OnSceneUnloaded(engine::Engine& engine) override;

    void OnDriveInput(CarController& car, float& input) override;
    bool OnNitro() override;
    bool OnSpacePush() override;

    /// Keeps a run still going as one that stopped here (the game is closing).
    void KeepUnfinished();
    /// While held, no race is recorded (a run being watched is nobody's new run).
    void Hold(bool held) { held_ = held; }
    /// The run being recorded (or the last one finished).
    const Replay& run() const { return run_; }
    /// True once the run of the scene on show has ended and is in run().
    bool finishedHere() const { return finishedHere_; }
    /// True while the scene's race is being recorded.
    bool recording() const { return recording_; }
    /// Where the car went in the run being recorded (or the last one finished).
    const GhostTrack& track() const { return track_.track(); }

  private:
    void Begin(engine::Engine& engine);
    void Finish(const Outcome& outcome);

    RaceWatch watch_;
    Replay run_;
    TrackBuilder track_;
    bool recording_ = false;
    bool wasPaused_ = false;
    bool held_ = false;
    bool finishedHere_ = false;
};

}  // namespace replay
