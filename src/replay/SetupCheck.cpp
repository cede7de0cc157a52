/*
 * Holds a recorded start set-up against a description of the game, one rule after another, and
 * returns the reason of the first rule broken. The order matters: the car and stage positions are
 * checked before they index the lists of cars and stage targets.
 */
#include "replay/SetupCheck.h"

#include "data/TuneKey.h"

namespace replay {

namespace {

// Both ends count: with a top of 10, 0 and 10 pass while -1 and 11 do not.
bool Within(int value, int top) {
    return value >= 0 && value <= top;
}

std::string TuningProblem(const RaceSetup& s, const GameRange::Car& car) {
    for (TuneKey key : kAllTuneKeys) {
        const int level = s.tuning[static_cast<int>(key)];
        const int top = car.topLevel[static_cast<size_t>(key)];
        if (!Within(level, top))
            return "holds " + std::string(TuneKeyName(key)) + " level " + std::to_string(level) +
                   " for car " + std::to_string(s.car) + ", whose levels go from 0 to " +
                   std::to_string(top);
    }
    return "";
}

}  // namespace

SetupVerdict CheckSetup(const RaceSetup& s, const GameRange& game) {
    const int cars = static_cast<int>(game.cars.size());
    const int stages = static_cast<int>(game.stageTargets.size());
    // Positions start at 0, so three cars allow 0 to 2. With no cars the top is -1 and every
    // position is refused.
    if (!Within(s.car, cars - 1))
        return {"names car " + std::to_string(s.car) + ", which this game does not have"};
    if (!Within(s.stage, stages - 1))
        return {"names stage " + std::to_string(s.stage) + ", which this game does not have"};
    if (std::string tuning = TuningProblem(s, game.cars[static_cast<size_t>(s.car)]);
        !tuning.empty())
        return {tuning};
    if (!Within(s.nitroCharges, game.maxNitroCharges))
        return {"holds " + std::to_string(s.nitroCharges) + " nitro charges; a player holds 0 to " +
                std::to_string(game.maxNitroCharges)};
    const int targets = game.stageTargets[static_cast<size_t>(s.stage)];
    if (!Within(s.targetsReached, targets))
        return {"holds " + std::to_string(s.targetsReached) + " level targets reached on stage " +
                std::to_string(s.stage) + ", which has " + std::to_string(targets)};
    if (s.stepMicros != game.stepMicros)
        return {"was driven on physics steps of " + std::to_string(s.stepMicros) +
                " microseconds; this game steps " + std::to_string(game.stepMicros)};
    // An empty reason is what ok() reads as a pass.
    return {};
}

}  // namespace replay
