// The best run of the car on the stage, driving beside the player as a ghost: a see-through
// copy of the car's pictures (body with its driver, and both wheels) that follows the best
// run's ghost track step for step with the race, so a pause stops both, and stays where that
// run ended. It has no body and no collider: it touches nothing and nothing touches it. It is
// drawn behind the player's car. There is none while ghosts are switched off ("BtnGhost"), in
// a run being watched, or when the best run has no whole ghost track beside it.
// Another player's record can take the best run's place: armed with its track (made from the
// record's replay), it drives beside the player in the races of its car on its stage until
// the player goes back home.
// Writes "RaceGhost: the best run of car 0 on stage 0 drives beside you" when one starts, or
// "RaceGhost: the record of car 0 on stage 0 (Ann, 246.9 m) drives beside you".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "engine/core/Object.h"
#include "replay/GhostTrack.h"

class CarController;

namespace replay {

class RaceGhost : public engine::EngineModule {
  public:
    /// The tint of the ghost's pictures: a pale blue, mostly see-through.
    static constexpr float kAlpha = 0.45f;

    /// suppressed tells when no ghost may drive (a run is being watched).
    explicit RaceGhost(std::function<bool()> suppressed = {});

    void PollEvents(engine::Engine& engine) override;
    void FixedStep(engine::Engine& engine, float dt) override;
    void Animate(engine::Engine& engine) override;
    void OnSceneUnloaded(engine::Engine& engine) override;

    /// The record's track drives instead of the best run in the races of car on stage, until
    /// the home scene is loaded; holder says whose it is in the log ("Ann, 246.9 m").
    void RaceAgainst(GhostTrack track, int stage, int car, std::string holder);
    /// True while a record's track is armed.
    bool racingRecord() const { return record_.has_value(); }

    /// The ghost's body while one drives in this scene, else null.
    engine::GameObject* body() const { return body_.get(); }
    /// Physics steps the race has driven since the ghost started.
    int steps() const { return steps_; }

  private:
    struct Record {
        GhostTrack track;
        int stage = 0, car = 0;
        std::string holder;
    };
    void Start(engine::Engine& engine, CarController& car);
    std::optional<GhostTrack> TrackFor(int car, int stage, std::string& said);
    void Place();

    std::function<bool()> suppressed_;
    bool looked_ = false;  // this scene's race was looked at
    engine::Weak<CarController> car_;
    std::optional<GhostTrack> track_;
    std::optional<Record> record_;
    engine::Weak<engine::GameObject> body_, rear_, front_;
    int steps_ = 0;
};

}  // namespace replay
