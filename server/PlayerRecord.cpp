/*
 * Checks a progress record against a fixed table of member names and kinds and copies the listed
 * members into a new object. CheckPlayerRecord walks the table, CheckMember judges one member, and
 * the small predicates judge single numbers. The first failure ends the walk with its reason.
 */
#include "PlayerRecord.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace server {

namespace {

using Json = nlohmann::ordered_json;

bool IsInt32(const Json& v) {
    // The parser stores non-negative integers as unsigned, so these are compared without a cast to
    // a signed type: 2147483647 passes, 2147483648 does not. A number written as 1.0 is a float
    // and fails both tests.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    return false;
}

bool IsFiniteNumber(const Json& v) {
    // The value must also fit a float: 1e39 is finite as a double but is refused.
    return v.is_number() && std::isfinite(v.get<double>()) &&
           std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Iterating over a JSON object yields its values, so this serves lists and maps alike. An empty
// container passes.
bool AllOf(const Json& container, bool (*check)(const Json&)) {
    for (const auto& item : container)
        if (!check(item)) return false;
    return true;
}

// The reason member name is not acceptable, or "".
std::string CheckMember(const Json& data, const char* name, const char* kind) {
    if (!data.contains(name)) return std::string("member \"") + name + "\" is missing";
    const Json& v = data[name];
    const std::string k = kind;
    if (k == "int") return IsInt32(v) ? "" : std::string("\"") + name + "\" is not an integer";
    // The "int" kind has returned above, so null is accepted for lists and maps only.
    if (v.is_null()) return "";
    if (k == "intList" && v.is_array() && AllOf(v, IsInt32)) return "";
    if (k == "intMap" && v.is_object() && AllOf(v, IsInt32)) return "";
    if (k == "floatMap" && v.is_object() && AllOf(v, IsFiniteNumber)) return "";
    return std::string("\"") + name + "\" does not have the type of that member";
}

}  // namespace

CheckedRecord CheckPlayerRecord(const Json& data) {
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
        // On this return ok is still false and record may hold the members copied so far, so
        // callers must look at ok first.
        if (!out.error.empty()) return out;
        out.record[name] = data[name];
    }
    out.ok = true;
    return out;
}

}  // namespace server
