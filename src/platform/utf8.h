// UTF-8 checks for texts that come from outside (scripts, server records, stored settings):
// texts are refused where they enter when they are not valid UTF-8, and texts that leave the
// game (the state file, log lines) are made valid by replacing every invalid byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// True when text is well-formed UTF-8 (no overlong forms, surrogates or code points above
/// U+10FFFF).
bool IsValidUtf8(std::string_view text);

/// text with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

/// text cut to at most maxBytes at a character boundary, with "..." added when it was cut;
/// invalid bytes replaced as in ValidUtf8. For echoing what someone typed.
std::string Shortened(std::string_view text, size_t maxBytes);

/// The code points of text, each invalid byte read as U+FFFD.
std::u32string CodePoints(std::string_view text);

/// Appends the UTF-8 form of code point cp to out.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace platform
