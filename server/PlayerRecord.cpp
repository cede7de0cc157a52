/*
 * Checks a player record sent by a client and settles it against the stored one. CheckPlayerRecord
 * first tests the type of each member, copying it into a new record, and then tests the values
 * against the game's rules; the value checks read members without testing types, so that order
 * matters. UpdateRecord expects an incoming record that has passed these checks, and uses
 * gamePlayCounter to choose between keeping the stored record, replacing it and merging the two.
 * Error texts are empty when all is well.
 */
#include "PlayerRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace server {

namespace {

using Json = nlohmann::ordered_json;

bool IsInt32(const Json& v) {
    // The library counts unsigned values as integers too, so they are tested first, in their own
    // type: a value beyond the int64 range would wrap in the branch below. 2147483648 is refused,
    // and so is 3.0, which is held as a float.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    return false;
}

// The bound is that of a float although the value is read as a double: 1e39 is finite here but
// refused.
bool IsFiniteNumber(const Json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) &&
           std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Iterating over a JSON object visits its values, so this serves lists and maps alike; an empty
// one passes.
bool AllOf(const Json& container, bool (*check)(const Json&)) {
    for (const auto& item : container)
        if (!check(item)) return false;
    return true;
}

// The reason member name is not acceptable, or "".
std::string CheckMember(const Json& data, const char* name, const char* kind) {
    // This must come before data[name], since reading an absent key of a const object is
    // undefined.
    if (!data.contains(name)) return std::string("member \"") + name + "\" is missing";
    const Json& v = data[name];
    const std::string k = kind;
    if (k == "int") return IsInt32(v) ? "" : std::string("\"") + name + "\" is not an integer";
    // A null list or map is accepted, so the functions after this one test for null before they
    // iterate. An int member may not be null.
    if (v.is_null()) return "";
    if (k == "intList" && v.is_array() && AllOf(v, IsInt32)) return "";
    if (k == "intMap" && v.is_object() && AllOf(v, IsInt32)) return "";
    if (k == "floatMap" && v.is_object() && AllOf(v, IsFiniteNumber)) return "";
    return std::string("\"") + name + "\" does not have the type of that member";
}

// A plain decimal number (no sign, no leading zeros but "0"), none otherwise.
std::optional<int> PlainNumber(std::string_view text) {
    // Nine digits at most keep the value within an int.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "3x" is refused rather than read as 3.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// On a mismatch text is left as it was.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The ids were found to be ints by CheckMember, so get<int> is exact here.
std::string CheckUnlocks(const Json& list, const GameRules& rules, bool cars) {
    if (list.is_null()) return "";
    for (const Json& id : list) {
        const int n = id.get<int>();
        if (cars ? !rules.Car(n) : !rules.Stage(n))
            return std::string(cars ? "no car" : "no stage") + " has the id " + std::to_string(n);
    }
    return "";
}

std::string CheckDistances(const Json& map, const GameRules& rules) {
    if (map.is_null()) return "";
    for (const auto& [key, value] : map.items()) {
        std::string_view rest = key;
        // The search starts past the underscore of "MAX_". For "MAX_3_12" it finds position 5: the
        // car is the 5 - 4 = 1 character after the prefix, "3", and the stage is the rest from
        // position 6, "12". Without a second underscore the stage is none and the key is refused.
        const size_t underscore = rest.find('_', 4);
        auto car =
            TakePrefix(rest, "MAX_") ? PlainNumber(rest.substr(0, underscore - 4)) : std::nullopt;
        auto stage = underscore == std::string_view::npos
                         ? std::nullopt
                         : PlainNumber(std::string_view(key).substr(underscore + 1));
        if (!car || !stage || !rules.Car(*car) || !rules.Stage(*stage))
            return "best distance " + Quoted(key) + " is not of a car and stage that exist";
        if (value.get<double>() < 0) return "best distance " + Quoted(key) + " is below 0";
    }
    return "";
}

std::string CheckStageLevels(const Json& map, const GameRules& rules) {
    if (map.is_null()) return "";
    for (const auto& [key, value] : map.items()) {
        std::string_view rest = key;
        auto stage = TakePrefix(rest, "LEVEL_STAGE_") ? PlainNumber(rest) : std::nullopt;
        // A key without the prefix or a plain number, and a stage the rules do not know, both end
        // as null here and get the same message.
        const StageRules* s = stage ? rules.Stage(*stage) : nullptr;
        if (!s) return "level " + Quoted(key) + " is not of a stage that exists";
        const int level = value.get<int>();
        if (level < 0 || level > s->topLevel)
            return "level " + Quoted(key) + " is outside 0.." + std::to_string(s->topLevel);
    }
    return "";
}

// The highest level of a tuning key ("engine3"), none when no car and attribute has it.
std::optional<int> TopTuneLevel(const std::string& key, const GameRules& rules) {
    // The key is split at its first digit: "engine3" is the attribute "engine" of car 3. The
    // attribute must be in that car's own table, so a key may be good for one car and refused for
    // another.
    const size_t digits = key.find_first_of("0123456789");
    if (digits == std::string::npos) return std::nullopt;
    auto car = PlainNumber(std::string_view(key).substr(digits));
    const CarRules* c = car ? rules.Car(*car) : nullptr;
    if (!c) return std::nullopt;
    auto top = c->topTuneLevel.find(key.substr(0, digits));
    if (top == c->topTuneLevel.end()) return std::nullopt;
    return top->second;
}

std::string CheckTuning(const Json& map, const GameRules& rules) {
    if (map.is_null()) return "";
    for (const auto& [key, value] : map.items()) {
        auto top = TopTuneLevel(key, rules);
        if (!top) return "tuning " + Quoted(key) + " is not of a car and attribute that exist";
        const int level = value.get<int>();
        // Level 0 is allowed, and so is the top level itself.
        if (level < 0 || level > *top)
            return "tuning " + Quoted(key) + " is outside 0.." + std::to_string(*top);
    }
    return "";
}

// The reason a well-typed record is not one the game could have made, or "".
std::string CheckPlausible(const Json& r, const GameRules& rules) {
    // Needs a record that holds all members with their types checked, as CheckPlayerRecord builds
    // it.
    for (const char* count : {"gamePlayCounter", "coins", "nitro"})
        if (r[count].get<int>() < 0) return Quoted(count) + " is below 0";
    // All five checks run before the loop starts; the first reason in this order is the one
    // reported.
    for (std::string why :
         {CheckUnlocks(r["carUnlockedList"], rules, true),
          CheckUnlocks(r["stageUnlockedList"], rules, false),
          CheckDistances(r["maxDistanceDic"], rules), CheckStageLevels(r["levelInStageDic"], rules),
          CheckTuning(r["tuneCarDic"], rules)})
        if (!why.empty()) return why;
    return "";
}

// Every id of either list, in the order first seen.
Json UnionOf(const Json& kept, const Json& incoming) {
    // With nothing kept, incoming is returned as it is, even when null. Otherwise the incoming ids
    // come first and missing kept ones are appended: kept [1,2] and incoming [3,1] give [3,1,2].
    if (kept.is_null()) return incoming;
    Json out = incoming.is_null() ? Json::array() : incoming;
    for (const Json& id : kept)
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

// Every key of either map with the higher value.
Json HigherOf(const Json& kept, const Json& incoming) {
    // Kept {"engine3":2} and incoming {"engine3":1,"engine4":1} give engine3 2 and engine4 1.
    // Values are compared as doubles but copied as they are, so integers stay integers.
    if (kept.is_null()) return incoming;
    Json out = incoming.is_null() ? Json::object() : incoming;
    for (const auto& [key, value] : kept.items())
        if (!out.contains(key) || out[key].get<double>() < value.get<double>()) out[key] = value;
    return out;
}

}  // namespace

CheckedRecord CheckPlayerRecord(const Json& data, const GameRules& rules) {
    // The order of this table is the order of the members in the resulting record, and decides
    // which faulty member is reported first.
    static constexpr std::pair<const char*, const char*> kMembers[] = {
        {"carUnlockedList", "intList"},
        {"stageUnlockedList", "intList"},
        {"maxDistanceDic", "floatMap"},
        {"levelInStageDic", "intMap"},
        {"tuneCarDic", "intMap"},
        {"gamePlayCounter", "int"},
        {"coins", "int"},
        {"nitro", "int"},
    };
    CheckedRecord out;
    if (!data.is_object()) {
        out.error = "the record is not a JSON object";
        return out;
    }
    out.record = Json::object();
    for (const auto& [name, kind] : kMembers) {
        out.error = CheckMember(data, name, kind);
        if (!out.error.empty()) return out;
        // Only the members listed above are copied, so anything else a client sends is dropped
        // without an error.
        out.record[name] = data[name];
    }
    out.error = CheckPlausible(out.record, rules);
    out.ok = out.error.empty();
    return out;
}

// With a stored counter of 7, an incoming 6 returns true and the stored record, 8 replaces the
// stored record whole, and 7 is merged. Without a stored record that has an int counter there is
// nothing to compare, and incoming is taken.
RecordUpdate UpdateRecord(const std::optional<Json>& stored, const Json& incoming) {
    if (!stored || !stored->is_object() || !stored->contains("gamePlayCounter"))
        return {false, incoming};
    const Json& s = *stored;
    // A member absent from the stored record reads as null, which UnionOf and HigherOf treat as
    // nothing kept.
    const auto member = [&s](const char* name) { return s.value(name, Json()); };
    if (!IsInt32(s["gamePlayCounter"])) return {false, incoming};
    const int storedCounter = s["gamePlayCounter"].get<int>();
    const int incomingCounter = incoming["gamePlayCounter"].get<int>();
    if (incomingCounter < storedCounter) return {true, s};
    if (incomingCounter > storedCounter) return {false, incoming};
    // At equal counters, unlocks, distances and levels never go down, whichever record arrives
    // last, while coins and nitro are simply those of incoming. Sending the same record again
    // therefore changes nothing in its values.
    Json merged = incoming;
    merged["carUnlockedList"] = UnionOf(member("carUnlockedList"), incoming["carUnlockedList"]);
    merged["stageUnlockedList"] =
        UnionOf(member("stageUnlockedList"), incoming["stageUnlockedList"]);
    merged["maxDistanceDic"] = HigherOf(member("maxDistanceDic"), incoming["maxDistanceDic"]);
    merged["levelInStageDic"] = HigherOf(member("levelInStageDic"), incoming["levelInStageDic"]);
    merged["tuneCarDic"] = HigherOf(member("tuneCarDic"), incoming["tuneCarDic"]);
    return {false, merged};
}

}  // namespace server
