// What a record pulled from the game server may store: only values a game can make. Tuning
// levels sit within their car's tables, level targets within the stage's list, best distances
// are finite and not negative, unlock ids and the ids inside keys name cars and stages that
// exist, and coins and nitro charges are not negative. Whatever else a record carries is
// dropped before anything is stored (the player's own value stays) and summed up for one log
// line. Keys of another shape are left to the store, which drops them by their shape. The
// conflict rule is not touched: it has already chosen the record.
#pragma once

#include <array>
#include <map>
#include <string>

class OrvData;

/// The game's own bounds, from its car and stage data.
struct RecordLimits {
    /// Top level of each tuning row (engine, suspension, fuel, speed, nitro) by car id, for
    /// every car that exists.
    std::map<int, std::array<int, 5>> topTuneLevels;
    /// Level targets of each stage (its number of level bonuses) by stage id, for every stage
    /// that exists.
    std::map<int, int> stageTargets;

    /// What the store knows without the game's data: cars and stages 0 to 10, tuning levels 0
    /// to 10, up to 5 targets a stage.
    static RecordLimits Fallback();
};

/// Drops from record what no game could make. A negative coin balance or nitro count takes
/// the local value (localCoins, localNitro). The result names what was dropped ("coins
/// -1000000; 130000 unlock ids of no car"), empty when nothing was.
std::string BoundPulledRecord(OrvData& record, const RecordLimits& limits, int localCoins,
                              int localNitro);
