// The form body every HTTP client sends (see http.h), whichever network stack carries it.
#include <cctype>

#include "platform/http.h"

namespace platform {

// Joins the fields in their given order, repeats included; an empty list gives an empty body. The
// pair "a b", "1&2" becomes "a+b=1%262".
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    auto encode = [](const std::string& text, std::string& out) {
        // unsigned char keeps bytes above 0x7F from turning negative, which would spoil both
        // isalnum and the index below: 0xC3 gives digits 12 and 3, so "%C3".
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    };
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        encode(name, body);
        body += '=';
        encode(value, body);
    }
    return body;
}

}  // namespace platform
