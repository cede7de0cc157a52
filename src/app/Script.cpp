#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace app {

namespace {

struct VerbRule {
    size_t minArgs;
    size_t maxArgs;
};

// settext and type take the rest of the line as their text, so it may contain blanks.
const std::map<std::string, VerbRule>& Verbs() {
    static const std::map<std::string, VerbRule> verbs{
        {"hold", {1, 1}},     {"release", {1, 1}}, {"tap", {1, 1}},   {"drag", {4, 4}},
        {"key", {1, 1}},      {"keydown", {1, 1}}, {"keyup", {1, 1}}, {"setint", {2, 2}},
        {"setfloat", {2, 2}}, {"settext", {1, 2}}, {"scene", {1, 1}}, {"quit", {0, 0}},
        {"type", {2, 2}},
    };
    return verbs;
}

bool IsNumber(const std::string& s, bool integer) {
    if (integer) {
        long long v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && end == s.data() + s.size() && v >= INT32_MIN && v <= INT32_MAX;
    }
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(v);
}

std::string CheckArgs(const ScriptCommand& c) {
    const std::string& v = c.verb;
    const auto& a = c.args;
    if ((v == "hold" || v == "release") && a[0] != "gas" && a[0] != "brake")
        return v + " takes gas or brake, not '" + a[0] + "'";
    if ((v == "key" || v == "keydown" || v == "keyup") && !IsKnownKey(a[0]))
        return "unknown key '" + a[0] + "'";
    if (v == "drag") {
        for (size_t i = 1; i < 4; ++i)
            if (!IsNumber(a[i], false)) return "drag needs numbers, not '" + a[i] + "'";
        if (std::stod(a[3]) < 0) return "drag needs a duration of 0 s or more";
    }
    if (v == "setint" && !IsNumber(a[1], true))
        return "setint needs an integer, not '" + a[1] + "'";
    if (v == "setfloat" && !IsNumber(a[1], false))
        return "setfloat needs a number, not '" + a[1] + "'";
    return "";
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

bool IsKnownKey(const std::string& name) {
    static const std::set<std::string> named{"escape",    "space",  "enter", "return", "tab",
                                             "backspace", "left",   "right", "up",     "down",
                                             "lshift",    "rshift", "lctrl", "rctrl"};
    if (named.contains(name)) return true;
    if (name.size() == 1)
        return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
    if (name.size() >= 2 && name[0] == 'f') {
        int n = 0;
        auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        return ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12;
    }
    return false;
}

ParsedScript ParseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        auto fail = [&](const std::string& why) {
            return ParsedScript{std::nullopt,
                                std::to_string(lineNo) + ": " + why + ": '" + line + "'"};
        };
        std::istringstream words(line);
        std::string timeText;
        ScriptCommand c;
        c.line = lineNo;
        words >> timeText >> c.verb;
        if (!IsNumber(timeText, false) || std::stod(timeText) < 0)
            return fail("the line must start with a time in seconds");
        c.time = std::stod(timeText);
        auto rule = Verbs().find(c.verb);
        if (c.verb.empty()) return fail("missing command");
        if (rule == Verbs().end()) return fail("unknown command '" + c.verb + "'");
        if (c.verb == "settext" || c.verb == "type") {
            std::string key;
            words >> key;
            if (key.empty())
                return fail(c.verb + (c.verb == "type" ? " needs a field name" : " needs a key"));
            std::string rest;
            std::getline(words, rest);
            c.args = {key, Trim(rest)};
            if (c.verb == "type" && c.args[1].empty()) return fail("type needs a text to type");
        } else {
            for (std::string w; words >> w;) c.args.push_back(w);
        }
        if (c.args.size() < rule->second.minArgs || c.args.size() > rule->second.maxArgs)
            return fail(c.verb + " takes " + std::to_string(rule->second.minArgs) +
                        (rule->second.minArgs == rule->second.maxArgs
                             ? ""
                             : "-" + std::to_string(rule->second.maxArgs)) +
                        " argument(s)");
        if (std::string why = CheckArgs(c); !why.empty()) return fail(why);
        commands.push_back(std::move(c));
    }
    std::stable_sort(
        commands.begin(), commands.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return {std::move(commands), ""};
}

}  // namespace app
