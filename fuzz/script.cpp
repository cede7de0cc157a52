// The runner's script parser: any text either parses into commands whose numbers the runner
// can hand on as they are, or is refused with a line number; it never throws or crashes.
#include "app/Script.h"

#include <cmath>
#include <limits>

#include "FuzzSupport.h"
#include "platform/utf8.h"

namespace {

// Holds for a double that stays finite and normal once narrowed to float. Zero needs its own case
// because it lies below min(): 0 passes, while 1e-40 (too small) and 1e39 (too large) do not.
bool FloatRange(double v) {
    const double m = std::fabs(v);
    return std::isfinite(v) && (m == 0 || (m >= std::numeric_limits<float>::min() &&
                                           m <= std::numeric_limits<float>::max()));
}

void CheckCommand(const app::ScriptCommand& c) {
    fuzz::Require(c.time >= 0 && FloatRange(c.time), "a command's time is a float of 0 or more");
    fuzz::Require(!c.verb.empty() && c.line >= 1, "a command has its verb and line");
    if (c.verb == "setint") {
        // The count is tested first, so numbers[0] is not read from an empty list. Comparing with
        // trunc refuses 2.5 and NaN; the int limits refuse infinity.
        fuzz::Require(c.numbers.size() == 1 && c.numbers[0] == std::trunc(c.numbers[0]) &&
                          c.numbers[0] >= std::numeric_limits<int>::min() &&
                          c.numbers[0] <= std::numeric_limits<int>::max(),
                      "setint carries one int");
    } else if (c.verb == "setfloat") {
        fuzz::Require(c.numbers.size() == 1 && FloatRange(c.numbers[0]),
                      "setfloat carries a float");
    } else if (c.verb == "drag") {
        // Only the duration must be non-negative; dx and dy may point either way.
        fuzz::Require(c.numbers.size() == 3 && c.numbers[2] >= 0, "drag carries dx, dy, seconds");
        for (double v : c.numbers) fuzz::Require(FloatRange(v), "drag's numbers are floats");
    }
    for (const std::string& a : c.args)
        fuzz::Require(platform::IsValidUtf8(a), "arguments are UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const app::ParsedScript script = app::ParseScript(fuzz::Text(data, size));
    if (!script.commands) {
        fuzz::Require(!script.error.empty() && script.error.size() < 1000,
                      "a refusal names its line, cut short");
        // Shortening a message by bytes could split a multi-byte character, which this would
        // catch.
        fuzz::Require(platform::IsValidUtf8(script.error), "a refusal is UTF-8 text");
        return 0;
    }
    double last = 0;
    for (const app::ScriptCommand& c : *script.commands) {
        CheckCommand(c);
        // Equal times are allowed: 1, 1, 2 passes, but 2, 1 stops the run.
        fuzz::Require(c.time >= last, "commands come in time order");
        last = c.time;
    }
    return 0;
}
