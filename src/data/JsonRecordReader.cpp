/*
 * Reads typed fields out of a JSON object, checking each value before it is stored. Parse turns
 * text into a value, a reader is made over it, and the Read methods look up members by name and
 * convert them through AsInt and AsFloat. They share one error: the first failure is kept, and
 * from then on Member finds nothing, so later reads leave their targets untouched. A caller can
 * thus read all fields in a row and check for an error once at the end.
 */
#include "data/JsonRecordReader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/json.h"

namespace {

// Folds only the ASCII letters A to Z; other bytes, such as those of accented UTF-8 letters, must
// match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

JsonRecordReader::JsonRecordReader(const Json& value) : object_(value) {
    if (!value.is_object()) error_ = "the text is not a JSON object";
}

const JsonRecordReader::Json* JsonRecordReader::FindMember(const Json& object,
                                                           std::string_view name) {
    if (!object.is_object()) return nullptr;
    // An exact match wins over one that differs in case. With both "Coins" and "coins" present,
    // asking for "coins" gives the second; asking for "COINS" gives whichever the object iterates
    // first.
    if (auto it = object.find(std::string(name)); it != object.end()) return &*it;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualsIgnoringCase(it.key(), name)) return &*it;
    return nullptr;
}

// Gives no value and fills error both for text nested too deep and for malformed text; on success
// error is left as it was.
std::optional<JsonRecordReader::Json> JsonRecordReader::Parse(std::string_view text,
                                                              std::string& error) {
    // Refused before parsing: a deep text would recurse through every later copy and dump.
    if (!platform::JsonNestingWithin(text)) {
        error = "the text nests deeper than " + std::to_string(platform::kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

JsonRecordReader::Json JsonRecordReader::FloatValue(float value) {
    // Widening the float itself would write 0.1f as 0.10000000149011612; going through the
    // float's shortest text gives the double that prints as that text.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // Starts as the plain widened value, which from_chars leaves unchanged if it cannot convert
    // the text.
    double wide = value;
    std::from_chars(text, written.ptr, wide);
    return Json(wide);
}

// A missing member is no error and keeps the value already in out, so callers can preset defaults.
// A null member does fail here, unlike in the list and map readers.
void JsonRecordReader::ReadInt(std::string_view name, int& out) {
    const Json* member = Member(name);
    if (!member) return;
    if (auto value = AsInt(*member)) {
        out = *value;
    } else {
        Fail(name, "is not a 32-bit integer");
    }
}

void JsonRecordReader::ReadBool(std::string_view name, bool& out) {
    const Json* member = Member(name);
    if (!member) return;
    if (member->is_boolean()) {
        out = member->get<bool>();
    } else {
        Fail(name, "is not true or false");
    }
}

void JsonRecordReader::ReadIntList(std::string_view name, std::optional<std::vector<int>>& out) {
    const Json* member = Member(name);
    if (!member) return;
    // Null clears the target, while a missing member leaves it alone.
    if (member->is_null()) return out.reset();
    if (!member->is_array()) return Fail(name, "is not an array");
    // Collected in a local list and moved out only when every item has passed, so one bad item
    // leaves out unchanged rather than half filled.
    std::vector<int> list;
    for (const Json& item : *member) {
        auto value = AsInt(item);
        if (!value) return Fail(name, "holds a value that is not a 32-bit integer");
        list.push_back(*value);
    }
    out = std::move(list);
}

void JsonRecordReader::ReadIntMap(std::string_view name,
                                  std::optional<OrderedDictionary<int>>& out) {
    const Json* member = Member(name);
    if (!member) return;
    if (member->is_null()) return out.reset();
    if (!member->is_object()) return Fail(name, "is not an object");
    OrderedDictionary<int> map;
    for (auto it = member->begin(); it != member->end(); ++it) {
        auto value = AsInt(it.value());
        if (!value) return Fail(name, "holds \"" + it.key() + "\", which is not a 32-bit integer");
        // Assigning by key means that a repeated key would overwrite the entry instead of adding a
        // second one.
        map[it.key()] = *value;
    }
    out = std::move(map);
}

void JsonRecordReader::ReadFloatMap(std::string_view name,
                                    std::optional<OrderedDictionary<float>>& out) {
    const Json* member = Member(name);
    if (!member) return;
    if (member->is_null()) return out.reset();
    if (!member->is_object()) return Fail(name, "is not an object");
    OrderedDictionary<float> map;
    for (auto it = member->begin(); it != member->end(); ++it) {
        // Whole numbers are accepted as well, since AsFloat takes any JSON number.
        auto value = AsFloat(it.value());
        if (!value) return Fail(name, "holds \"" + it.key() + "\", which is not a float");
        map[it.key()] = *value;
    }
    out = std::move(map);
}

const JsonRecordReader::Json* JsonRecordReader::Member(std::string_view name) {
    return ok() ? FindMember(object_, name) : nullptr;
}

void JsonRecordReader::Fail(std::string_view name, std::string_view what) {
    // Keeps the first error only, so the message names the field where reading went wrong.
    if (ok()) error_ = "\"" + std::string(name) + "\" " + std::string(what);
}

std::optional<int> JsonRecordReader::AsInt(const Json& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Must come before the signed test, which is true for unsigned values too. Read as signed,
    // 18446744073709551615 would become -1 and pass the range check; here it is compared unsigned
    // and refused, as is 2147483648.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(kMax) ? std::optional<int>(static_cast<int>(v))
                                                     : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return (v >= kMin && v <= kMax) ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
    }
    if (value.is_number_float()) {
        // Another writer may send a whole count as 12.0; a fraction is not a count.
        const double v = value.get<double>();
        // 12.0 gives 12, while 12.5 and 3e9 give no value. The range is checked before the cast
        // because converting a double outside int's range is undefined. Both int limits are exact
        // as doubles.
        if (std::isfinite(v) && v == std::floor(v) && v >= kMin && v <= kMax)
            return static_cast<int>(v);
    }
    return std::nullopt;
}

std::optional<float> JsonRecordReader::AsFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto v = static_cast<float>(value.get<double>());
    // A number too large for a float, such as 1e39, becomes infinity when narrowed and is refused
    // here. Digits beyond float precision are rounded away without an error.
    return std::isfinite(v) ? std::optional<float>(v) : std::nullopt;
}
