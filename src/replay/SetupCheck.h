// Whether a recorded start set-up is one this game could have raced from: a car and a stage it
// has, tuning levels inside the car's tables, no more nitro charges than can be held, no more
// level targets than the stage has, and the game's own physics step. A run checked anywhere
// (--replay, later a server checking a submitted run) is checked here, against a plain
// description of the game, so the check needs no window, no stored settings and no command
// line.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"

namespace replay {

/// What this game has for a run to start from. Cars and stages are named by their position.
struct GameRange {
    struct Car {
        std::array<int, 5> topLevel = {};  ///< the highest tuning level by TuneKey (0 to 10)
    };
    std::vector<Car> cars;
    std::vector<int> stageTargets;  ///< the number of level targets of each stage
    int maxNitroCharges = 0;        ///< the most charges a player can hold
    int stepMicros = 20000;         ///< microseconds of one physics step
};

/// The verdict on a set-up: ok, or why not in one line ("names car 99, which this game does
/// not have").
struct SetupVerdict {
    std::string reason;
    bool ok() const { return reason.empty(); }
};

/// Checks a recorded set-up against what the game has.
SetupVerdict CheckSetup(const RaceSetup& setup, const GameRange& game);

}  // namespace replay
