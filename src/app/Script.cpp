/*
 * Turns script text into commands sorted by time, or into the first error with its line number.
 * Each line is stripped of its comment, checked for encoding, and split into time, verb and
 * arguments; the argument count is then checked against the verb table before the values are
 * checked and converted. Runner indexes arguments and numbers without testing their sizes, so
 * whatever passes here has to hold what Runner::Run reads for that verb.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "engine/input/InputTypes.h"
#include "platform/utf8.h"

namespace app {

namespace {

// Inclusive bounds on the arguments after the time and the verb; the free text of settext or type
// counts as one.
struct VerbRule {
    size_t minArgs;
    size_t maxArgs;
};

// settext and type take the rest of the line as their text, so it may contain blanks.
const std::map<std::string, VerbRule>& Verbs() {
    // A verb added here also needs a branch in Runner::Run, which silently ignores a verb it does
    // not know.
    static const std::map<std::string, VerbRule> verbs{
        {"hold", {1, 1}},     {"release", {1, 1}}, {"tap", {1, 1}},     {"drag", {4, 4}},
        {"key", {1, 1}},      {"keydown", {1, 1}}, {"keyup", {1, 1}},   {"setint", {2, 2}},
        {"setfloat", {2, 2}}, {"settext", {1, 2}}, {"scene", {1, 1}},   {"quit", {0, 0}},
        {"type", {2, 2}},     {"pad", {1, 1}},     {"paddown", {1, 1}}, {"padup", {1, 1}},
        {"window", {1, 2}},
    };
    return verbs;
}

// Script numbers are read once, here; what the runner later hands the game is a float or an
// int, so a number either type cannot hold is refused with its line.
constexpr size_t kEchoBytes = 120;

// Returns a double but holds it to the range of a normal float: "1e39" is too large and "1e-40"
// too small. Zero is exempt from the lower limit. On failure why gets the reason; on success it is
// left alone.
std::optional<double> ParseNumber(const std::string& s, std::string& why) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    const double magnitude = std::fabs(v);
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && std::isfinite(v) && magnitude != 0 &&
         (magnitude > std::numeric_limits<float>::max() ||
          magnitude < std::numeric_limits<float>::min()))) {
        why = "'" + s + "' is out of range";
        return std::nullopt;
    }
    // "inf" and "nan" parse without an error, so the finite test is what refuses them, along with
    // trailing text such as "5s".
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
        why = "'" + s + "' is not a number";
        return std::nullopt;
    }
    return v;
}

// Reads an int directly, so "2.5" is refused at the dot rather than rounded.
std::optional<int> ParseInteger(const std::string& s, std::string& why) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc::result_out_of_range) {
        why = "'" + s + "' is out of range";
        return std::nullopt;
    }
    if (ec != std::errc() || end != s.data() + s.size()) {
        why = "'" + s + "' is not an integer";
        return std::nullopt;
    }
    return v;
}

// Reads the numeric arguments of c into c.numbers; the reason when one is not acceptable.
std::string ReadNumbers(ScriptCommand& c) {
    std::string why;
    if (c.verb == "drag") {
        // args[0] is the element's name, so args 1 to 3 become numbers 0 to 2, the last being the
        // duration.
        for (size_t i = 1; i < 4; ++i) {
            auto v = ParseNumber(c.args[i], why);
            if (!v) return "drag needs numbers: " + why;
            c.numbers.push_back(*v);
        }
        if (c.numbers[2] < 0) return "drag needs a duration of 0 s or more";
    } else if (c.verb == "setint") {
        auto v = ParseInteger(c.args[1], why);
        if (!v) return "setint needs an integer: " + why;
        c.numbers.push_back(*v);
    } else if (c.verb == "setfloat") {
        auto v = ParseNumber(c.args[1], why);
        if (!v) return "setfloat needs a number: " + why;
        c.numbers.push_back(*v);
    }
    // An empty string means accepted, also for verbs that have no numbers to read.
    return "";
}

// window focus-lost | focus-gained | minimize | restore | resize WxH (the size goes into
// numbers as width, height).
std::string CheckWindow(ScriptCommand& c) {
    const auto& a = c.args;
    static const std::set<std::string> events{"focus-lost", "focus-gained", "minimize", "restore"};
    if (events.contains(a[0])) {
        // The verb table allows window two arguments for the sake of resize, so a surplus one has
        // to be caught here.
        if (a.size() > 1) return "window " + a[0] + " takes no size";
        return "";
    }
    if (a[0] != "resize")
        return "window takes focus-lost, focus-gained, minimize, restore or resize, not '" + a[0] +
               "'";
    const std::string size = a.size() > 1 ? a[1] : "";
    const size_t x = size.find('x');
    std::string why;
    // Without an 'x' neither half is parsed. The reason from ParseInteger is dropped, as the
    // message below covers every way a size can be wrong.
    const auto w = x == std::string::npos ? std::nullopt : ParseInteger(size.substr(0, x), why);
    const auto h = x == std::string::npos ? std::nullopt : ParseInteger(size.substr(x + 1), why);
    if (!w || !h || *w < 160 || *h < 120 || *w > 16384 || *h > 16384)
        return "window resize needs a size WxH from 160x120 to 16384x16384, not '" + size + "'";
    c.numbers = {static_cast<double>(*w), static_cast<double>(*h)};
    return "";
}

// Call this only after the argument count has been checked, since a[0] is read without a test. It
// returns the reason for a refusal, or an empty string, and fills c.numbers on the way.
std::string CheckArgs(ScriptCommand& c) {
    const std::string& v = c.verb;
    const auto& a = c.args;
    if ((v == "hold" || v == "release") && a[0] != "gas" && a[0] != "brake")
        return v + " takes gas or brake, not '" + a[0] + "'";
    if ((v == "key" || v == "keydown" || v == "keyup") && !IsKnownKey(a[0]))
        return "unknown key '" + a[0] + "'";
    if ((v == "pad" || v == "paddown" || v == "padup") &&
        engine::PadButtonFromName(a[0]) == engine::PadButton::None)
        return "unknown controller button '" + a[0] + "'";
    if (v == "window") return CheckWindow(c);
    return ReadNumbers(c);
}

std::string Trim(const std::string& s) {
    // Dropping '\r' lets scripts with Windows line ends parse like others.
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

bool IsKnownKey(const std::string& name) {
    static const std::set<std::string> named{
        "escape", "space", "enter",  "return", "tab",   "backspace", "left", "right",
        "up",     "down",  "lshift", "rshift", "lctrl", "rctrl",     "lalt", "ralt"};
    if (named.contains(name)) return true;
    if (name.size() == 1)
        return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
    // A lone "f" was already accepted as a letter above; here "f1" to "f12" pass, while "f13" and
    // "f1x" do not.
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
        // A '#' starts a comment anywhere, even inside the text of settext or type. Without one,
        // find gives npos and substr keeps the whole line.
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        auto fail = [&](const std::string& why) {
            return ParsedScript{std::nullopt, std::to_string(lineNo) + ": " + why + ": '" +
                                                  platform::Shortened(line, kEchoBytes) + "'"};
        };
        if (!platform::IsValidUtf8(line)) return fail("the line is not valid UTF-8 text");
        std::istringstream words(line);
        std::string timeText;
        ScriptCommand c;
        c.line = lineNo;
        words >> timeText >> c.verb;
        std::string why;
        const auto time = ParseNumber(timeText, why);
        // A negative time parses well, so why is empty and the message goes without a reason in
        // brackets.
        if (!time || *time < 0)
            return fail("the line must start with a time in seconds" +
                        (why.empty() ? std::string() : " (" + why + ")"));
        c.time = *time;
        auto rule = Verbs().find(c.verb);
        if (c.verb.empty()) return fail("missing command");
        if (rule == Verbs().end()) return fail("unknown command '" + c.verb + "'");
        if (c.verb == "settext" || c.verb == "type") {
            std::string key;
            words >> key;
            if (key.empty())
                return fail(c.verb + (c.verb == "type" ? " needs a field name" : " needs a key"));
            std::string rest;
            // getline keeps the blanks inside the text, and Trim then removes those around it: "1
            // type box a  b" gives the arguments "box" and "a  b".
            std::getline(words, rest);
            c.args = {key, Trim(rest)};
            // args has two entries even when the text is empty, so the count check below would let
            // this through.
            if (c.verb == "type" && c.args[1].empty()) return fail("type needs a text to type");
        } else {
            for (std::string w; words >> w;) c.args.push_back(w);
        }
        // This has to come before CheckArgs, which indexes the arguments.
        if (c.args.size() < rule->second.minArgs || c.args.size() > rule->second.maxArgs)
            return fail(c.verb + " takes " + std::to_string(rule->second.minArgs) +
                        (rule->second.minArgs == rule->second.maxArgs
                             ? ""
                             : std::string("-").append(std::to_string(rule->second.maxArgs))) +
                        " argument(s)");
        if (std::string why = CheckArgs(c); !why.empty()) return fail(why);
        commands.push_back(std::move(c));
    }
    // A stable sort keeps file order among equal times: lines at 2, 1 and 2 seconds run as second,
    // first, third.
    std::stable_sort(
        commands.begin(), commands.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return {std::move(commands), ""};
}

}  // namespace app
