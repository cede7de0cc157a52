// Limits on the JSON texts the game reads from outside (player records, server answers,
// sim.json). Records nest a few levels; a text nested deeper is refused before it is parsed,
// so a hostile one cannot exhaust the stack of a recursive reader or writer.
#pragma once

#include <string_view>

namespace platform {

/// Deepest nesting of arrays and objects accepted in a JSON text from outside.
inline constexpr int kMaxJsonDepth = 32;

/// True when text nests arrays and objects no deeper than maxDepth levels (brackets inside
/// strings do not count). Says nothing else about whether text is JSON.
bool JsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace platform
