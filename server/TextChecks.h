// The server's check of texts that come from clients: they are stored and sent on as JSON,
// which carries only well-formed UTF-8.
#pragma once

#include <string_view>

namespace server {

/// True when text is well-formed UTF-8 (shortest forms only, no surrogates, nothing above
/// U+10FFFF).
bool IsUtf8(std::string_view text);

}  // namespace server
