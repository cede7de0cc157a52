// Checks a progress record sent by a game before it is stored: a JSON object with the eight
// members the game writes (unlocked cars and stages as arrays of 32-bit integers, best
// distances as an object of finite numbers, level targets and tuning levels as objects of
// 32-bit integers, each of these five possibly null; the play counter, coins and nitro as
// 32-bit integers), and one a game could have made: no count below 0, only cars and stages
// that exist, levels within their tables. Unknown members are dropped; anything else is
// refused with a reason. Then decides what a push makes of the stored record: records only
// move forward.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "GameRules.h"

namespace server {

struct CheckedRecord {
    bool ok = false;
    nlohmann::ordered_json record;  ///< the record to store, members in the game's order
    std::string error;              ///< why it was refused
};

/// Checks data, the "data" member of a pushed player record, against the game's rules.
CheckedRecord CheckPlayerRecord(const nlohmann::ordered_json& data, const GameRules& rules);

/// What a push makes of the stored record.
struct RecordUpdate {
    bool stale = false;             ///< the push is older than the stored record: refused
    nlohmann::ordered_json record;  ///< otherwise the record to store
};

/// The record to store when incoming (checked) arrives over stored (none before the first
/// push). A lower play counter is stale; a higher one replaces the stored record; an equal one
/// (more pushes of one race) takes the incoming record but keeps what the stored one already
/// holds: every unlocked car and stage, the higher tuning and stage levels, the better
/// distances.
RecordUpdate UpdateRecord(const std::optional<nlohmann::ordered_json>& stored,
                          const nlohmann::ordered_json& incoming);

}  // namespace server
