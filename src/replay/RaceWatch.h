// What the recorder and the player both follow in a race scene: the car (found once it is
// there, its drive tapped), the physics steps it drove, and the end of the run with its
// outcome. The race manager ends a run by stopping the game clock, so no step follows the end.
#pragma once

#include <optional>

#include "engine/core/Object.h"
#include "replay/ReplayFile.h"

namespace engine {
class Engine;
}
class CarController;
class DriveTap;

namespace replay {

class RaceWatch {
  public:
    /// Finds the race's car and taps its drive; true while the tapped car's run goes on.
    bool Attach(engine::Engine& engine, DriveTap& tap);
    /// After the frame: true once, on the frame the run ended; outcome() then holds it.
    bool Ended();
    /// True while the race runs and its clock stands still (the pause screen).
    bool Paused(engine::Engine& engine) const;
    /// The outcome of a run left at this point (the scene goes away).
    Outcome Stop();
    /// The outcome, once the run ended.
    const std::optional<Outcome>& outcome() const { return outcome_; }
    /// Counts one physics step of the car.
    void Step() { ++steps_; }
    int steps() const { return steps_; }
    bool racing() const { return racing_; }
    CarController* car() const { return car_.get(); }
    /// The coin balance at the start, set by the caller when the car is found.
    int coinsAtStart = 0;

  private:
    Outcome Make(Ending ending) const;

    engine::Weak<CarController> car_;
    int steps_ = 0;
    bool racing_ = false;     // the race manager has started the run
    float lastDistance_ = 0;  // the run's distance as of the last frame
    std::optional<Outcome> outcome_;
};

}  // namespace replay
