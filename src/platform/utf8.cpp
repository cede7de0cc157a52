/*
 * The public functions walk the text with SequenceLength, which returns 0 at a bad byte.
 * Validation stops there, while repair replaces that single byte and tries again at the next one.
 */
#include "platform/utf8.h"

namespace platform {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed sequence starting at text[i], or 0 when there is none.
size_t SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed, and returning here keeps the reads
    // below in bounds.
    if (i + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(k) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceLength(text, i);
        if (n == 0) {
            out += kReplacement;
            // Moving on by one byte keeps good text after a bad lead: E2 41 becomes U+FFFD
            // followed by A.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string Shortened(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return ValidUtf8(text);
    size_t end = 0;
    while (end < maxBytes) {
        const size_t n = SequenceLength(text, end);
        // Stops before a character that would cross the limit: with maxBytes 4, three letters and
        // a two-byte character keep only the letters, as 3 + 2 exceeds 4.
        if (end + (n ? n : 1) > maxBytes) break;
        end += n ? n : 1;
    }
    return ValidUtf8(text.substr(0, end)) + "...";
}

}  // namespace platform
