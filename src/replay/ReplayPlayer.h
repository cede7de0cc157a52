// Plays a recorded run back: the car of the race scene drives with the recorded input on each
// physics step, the recorded nitro and space-key pushes fire before the step they came before,
// and live presses are ignored. Pauses were frozen time and are skipped. Once the run ends
// (or has gone past its recorded length) the outcome is there to compare with the recording.
#pragma once

#include <optional>

#include "engine/core/Module.h"
#include "race/DriveTap.h"
#include "replay/RaceWatch.h"
#include "replay/TrackBuilder.h"

namespace replay {

class ReplayPlayer : public engine::EngineModule, public DriveTap {
  public:
    explicit ReplayPlayer(Replay run);

    void PollEvents(engine::Engine& engine) override;
    void Pump(engine::Engine& engine) override;
    void AfterFixedStep(engine::Engine& engine) override;
    void OnSceneUnloaded(engine::Engine& engine) override;

    void OnDriveInput(CarController& car, float& input) override;
    bool OnNitro() override;
    bool OnSpacePush() override;
    bool AllowsNitro() const override { return firing_; }
    bool TakesLiveInput() const override { return false; }

    /// The recording.
    const Replay& run() const { return run_; }
    /// The car being driven, once found.
    CarController* car() const { return watch_.car(); }
    /// Physics steps played so far.
    int stepsPlayed() const { return watch_.steps(); }
    /// The outcome of the playback, once it is over.
    const std::optional<Outcome>& outcome() const { return outcome_; }
    /// Ends the playback here (the player left it): from now on the car gets no input and no
    /// recorded push fires.
    void Stop();
    /// Notes the car's ghost track while it drives (before the run starts).
    void BuildTrack() { buildingTrack_ = true; }
    /// The ghost track of the playback, whole once the outcome is there (with BuildTrack).
    const GhostTrack& track() const { return track_.track(); }
    /// True when the playback came to the recorded outcome.
    bool Reproduced() const { return outcome_ && *outcome_ == run_.outcome; }

  private:
    void FireEvents(CarController& car);
    float InputAt(int step);
    void Ended(Outcome outcome);

    Replay run_;
    RaceWatch watch_;
    std::optional<Outcome> outcome_;
    size_t nextEvent_ = 0;
    size_t driveRun_ = 0;  // the stretch of drive input being played
    int stepsInRun_ = 0;   // steps played of that stretch
    bool firing_ = false;  // a recorded push is being fired, not a live one
    bool buildingTrack_ = false;
    TrackBuilder track_;
};

}  // namespace replay
