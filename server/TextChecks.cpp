/*
 * Checks UTF-8 in one pass, decoding each sequence to its code point and stopping at the first
 * fault.
 */
#include "TextChecks.h"

namespace server {

bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence and the smallest code point it may carry.
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        const char32_t smallest = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
        // Length 0 is a continuation byte without a lead; the last test keeps the loop below
        // inside the text.
        if (length == 0 || lead > 0xF4 || i + static_cast<size_t>(length) > text.size())
            return false;
        // Keeps the lead's payload bits: E2 82 AC starts as 2 and ends as 0x20AC.
        char32_t point = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += static_cast<size_t>(length);
    }
    return true;
}

}  // namespace server
