// The synchronisable part of the player's progress: what travels to and from the game server.
// A record made by the default constructor has no lists or maps (they read as absent, and are
// written as JSON null); the store builds one with all of them from the stored settings.
//
// JSON form: one object with exactly these eight members in this order, no indentation,
// floats always with a decimal point or exponent (666.0), each map's entries in the order they
// were added (the store adds them car by car and stage by stage, in number order). Reading ignores
// unknown members, leaves absent members at their defaults, and matches a member name ignoring case
// when no exact match exists; malformed text or a member of the wrong type refuses the whole record
// with one "OrvData: " line in the debug log.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/OrderedDictionary.h"

class OrvData {
  public:
    /// Numbers of the unlocked cars (car 0 always).
    std::optional<std::vector<int>> carUnlockedList;
    /// Numbers of the unlocked stages (stage 0 always).
    std::optional<std::vector<int>> stageUnlockedList;
    /// Best distance in metres per car and stage, under "MAX_" + car + "_" + stage.
    std::optional<OrderedDictionary<float>> maxDistanceDic;
    /// Level targets reached per stage, under "LEVEL_STAGE_" + stage.
    std::optional<OrderedDictionary<int>> levelInStageDic;
    /// Tuning level per car and attribute, under the attribute's name + car ("speed4").
    std::optional<OrderedDictionary<int>> tuneCarDic;
    /// Number of games started; the sync's conflict rule compares it.
    int gamePlayCounter = 0;
    /// Coin balance.
    int coins = 0;
    /// Nitro charges.
    int nitro = 0;

    bool operator==(const OrvData&) const = default;

    /// A copy in which every absent list or map is an empty one.
    OrvData WithAllCollections() const;

    /// The JSON object of this record.
    nlohmann::ordered_json ToJson() const;
    /// The JSON text of this record, without indentation.
    std::string ToJsonText() const;
    /// Reads a record from a JSON value; none (and one log line) when it cannot be read.
    static std::optional<OrvData> FromJson(const nlohmann::ordered_json& value);
    /// Reads a record from a JSON value of the unordered kind.
    static std::optional<OrvData> FromJson(const nlohmann::json& value);
    /// Reads a record from JSON text; none (and one log line) for malformed text.
    static std::optional<OrvData> FromJsonText(std::string_view text);
};
