// Records every race as its inputs: the drive the car read on each physics step, the nitro
// pushes, the space-key pushes and the pauses, with the player's set-up at the start and the
// outcome at the end. A finished run is kept (last run, best run per car and stage) in the
// data folder's replays/ folder. Writes one debug log line per run kept:
//   ReplayRecorder: kept stage 0, car 2, won at 3700.0 m (1412 bytes)
#pragma once

#include "engine/core/Module.h"
#include "race/DriveTap.h"
#include "replay/RaceWatch.h"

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
    /// The run being recorded (or the last one finished).
    const Replay& run() const { return run_; }

  private:
    void Begin(engine::Engine& engine);
    void Finish(const Outcome& outcome);

    RaceWatch watch_;
    Replay run_;
    bool recording_ = false;
    bool wasPaused_ = false;
};

}  // namespace replay
