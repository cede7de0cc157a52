// What each tuning row of a car changes, level by level, in the units a player reads: the
// engine's power and the suspension's grip in % of the car's stock parts, how long a full tank
// lasts in seconds, the top speed in km/h. Read from the car's tuning tables.
#pragma once

#include <string>
#include <vector>

#include "content/GameCatalog.h"
#include "data/TuneKey.h"

namespace content {

struct TuneMeasure {
    std::vector<float> values;  ///< by level, level 0 first (empty for nitro: its charges)
    std::string unit;           ///< written after each number
    std::string nameTag;        ///< the measure's name
};

/// The measure of car's row key.
TuneMeasure MeasureTuning(const CarInfo& car, TuneKey key);

}  // namespace content
