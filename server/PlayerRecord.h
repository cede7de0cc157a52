// Checks a progress record sent by a game before it is stored: a JSON object with the eight
// members the game writes (unlocked cars and stages as arrays of 32-bit integers, best
// distances as an object of finite numbers, level targets and tuning levels as objects of
// 32-bit integers, each of these five possibly null; the play counter, coins and nitro as
// 32-bit integers). Unknown members are dropped; anything else is refused with a reason.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace server {

struct CheckedRecord {
    bool ok = false;
    nlohmann::ordered_json record;  ///< the record to store, members in the game's order
    std::string error;              ///< why it was refused
};

/// Checks data, the "data" member of a pushed player record.
CheckedRecord CheckPlayerRecord(const nlohmann::ordered_json& data);

}  // namespace server
