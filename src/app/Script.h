// The runner's script: one command a line, "SECONDS COMMAND ARGS", '#' starts a comment.
// Parsing checks every line up front, so a malformed script runs nothing at all: a line that
// is not UTF-8 text, an unknown command, or a number that is no number or one out of range
// (beyond a float's range or an int's for setint).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    double time = 0;                ///< real (simulated when headless) seconds since start
    std::string verb;               ///< "hold", "tap", "setint", ...
    std::vector<std::string> args;  ///< the arguments after the verb
    /// The numeric arguments, read and range-checked once: setint's and setfloat's value
    /// (an int, a float), drag's dx, dy and seconds (floats).
    std::vector<double> numbers;
    int line = 0;  ///< 1-based line in the file
};

struct ParsedScript {
    std::optional<std::vector<ScriptCommand>> commands;  ///< in time order when valid
    std::string error;                                   ///< "LINE: message" when not
};

/// Parses a whole script text.
ParsedScript ParseScript(const std::string& text);

/// True for the key names the runner understands (escape, space, b, left, right, ...).
bool IsKnownKey(const std::string& name);

}  // namespace app
