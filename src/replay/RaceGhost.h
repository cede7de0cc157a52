// The best run of the car on the stage, driving beside the player as a ghost: a see-through
// copy of the car's pictures (body with its driver, and both wheels) that follows the best
// run's ghost track step for step with the race, so a pause stops both, and stays where that
// run ended. It has no body and no collider: it touches nothing and nothing touches it. It is
// drawn behind the player's car. There is none while ghosts are switched off ("BtnGhost"), in
// a run being watched, or when the best run has no whole ghost track beside it.
// Writes "RaceGhost: the best run of car 0 on stage 0 drives beside you" when one starts.
#pragma once

#include <functional>
#include <optional>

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

    /// The ghost's body while one drives in this scene, else null.
    engine::GameObject* body() const { return body_.get(); }
    /// Physics steps the race has driven since the ghost started.
    int steps() const { return steps_; }

  private:
    void Start(engine::Engine& engine, CarController& car);
    void Place();

    std::function<bool()> suppressed_;
    bool looked_ = false;  // this scene's race was looked at
    engine::Weak<CarController> car_;
    std::optional<GhostTrack> track_;
    engine::Weak<engine::GameObject> body_, rear_, front_;
    int steps_ = 0;
};

}  // namespace replay
