/*
 * Follows one race from finding its car to a single Outcome. Attach taps the car, the owner of the
 * tap counts steps through Step, and Ended turns the race manager's state into the outcome once
 * play stops. Ended has to be asked while the race plays, since it reports an end only after
 * seeing it under way.
 */
#include "replay/RaceWatch.h"

#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "race/CarController.h"
#include "race/GameManager.h"

namespace replay {

bool RaceWatch::Attach(engine::Engine& engine, DriveTap& tap) {
    if (outcome_) return false;  // one run per watch: the next comes with the next scene
    if (car_) return true;
    CarController* car = engine.FindObjectOfType<CarController>();
    if (!car) return false;
    car->driveTap = &tap;
    car_ = car;
    return true;
}

bool RaceWatch::Ended() {
    if (outcome_) return false;
    const GameManager* race = GameManager::InstanceIfAny();
    if (!race) return false;
    if (racing_ || race->isPlaying) lastDistance_ = race->distanceCurrent;
    if (race->isPlaying) {
        racing_ = true;
        return false;
    }
    if (!racing_) return false;
    // Distance is tested before fuel: a car that reaches 3700 of 3700 m on an empty tank has won.
    // The roof is what remains.
    Ending ending = Ending::OnItsRoof;
    if (race->distanceCurrent >= race->levelLength) {
        ending = Ending::Won;
    } else if (!race->isHasFuel()) {
        ending = Ending::OutOfFuel;
    }
    outcome_ = Make(ending);
    return true;
}

bool RaceWatch::Paused(engine::Engine& engine) const {
    const GameManager* race = GameManager::InstanceIfAny();
    return race && race->isPlaying && engine.time().timeScale == 0;
}

Outcome RaceWatch::Stop() {
    // An outcome already made stays as it is.
    if (!outcome_) outcome_ = Make(Ending::Stopped);
    return *outcome_;
}

Outcome RaceWatch::Make(Ending ending) const {
    Outcome o;
    o.ending = ending;
    const GameManager* race = GameManager::InstanceIfAny();
    o.distance = race ? race->distanceCurrent : lastDistance_;
    o.coinsEarned = OrvGameData::Instance()->Coin() - coinsAtStart;
    o.endStep = steps_;
    return o;
}

}  // namespace replay
