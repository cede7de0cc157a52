/*
 * Turns bytes into base64url text and back, and takes compact tokens apart with it. SplitJwt
 * decodes the header and payload to JSON objects and keeps the exact signed text beside the
 * signature bytes. Nothing here compares that signature with anything, so a caller must verify it
 * before believing the claims it reads through IntegerClaim and TextClaim.
 */
#include "Jwt.h"

namespace server {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Tokens come from outside: a part larger than this is not one of ours or a provider's.
constexpr size_t kMaxTokenBytes = 16 * 1024;

int AlphabetIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// With exceptions off, a failed parse yields a discarded value, which is not an object; bad JSON,
// an empty part and a bare array or number thus all end as none.
std::optional<nlohmann::json> DecodeObject(const std::string& part) {
    auto text = Base64UrlDecode(part);
    if (!text) return std::nullopt;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    return doc;
}

}  // namespace

std::string Base64UrlEncode(const std::string& bytes) {
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        value = (value << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(value >> bits) & 63];
        }
    }
    // One or two leftover bytes leave 2 or 4 bits, shifted up so that the unused low bits are
    // zero, as Base64UrlDecode demands.
    if (bits > 0) out += kAlphabet[(value << (6 - bits)) & 63];
    return out;
}

std::optional<std::string> Base64UrlDecode(const std::string& text) {
    // A lone last character carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        const int index = AlphabetIndex(c);
        if (index < 0) return std::nullopt;
        // At most 12 bits are pending here, so the mask drops only bits already written out.
        value = ((value << 6) | static_cast<unsigned>(index)) & 0xFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 255);
        }
    }
    // The bits left over pad the last character; only zeros is the encoder's own spelling.
    if (bits > 0 && (value & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

std::optional<JwtParts> SplitJwt(const std::string& token) {
    if (token.size() > kMaxTokenBytes) return std::nullopt;
    const size_t first = token.find('.');
    const size_t second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos)
        return std::nullopt;
    auto header = DecodeObject(token.substr(0, first));
    auto payload = DecodeObject(token.substr(first + 1, second - first - 1));
    auto signature = Base64UrlDecode(token.substr(second + 1));
    if (!header || !payload || !signature) return std::nullopt;
    // The signed text is cut from the token itself, because serializing the JSON again could
    // change its bytes.
    return JwtParts{std::move(*header), std::move(*payload), token.substr(0, second),
                    std::move(*signature)};
}

std::optional<long long> IntegerClaim(const nlohmann::json& claims, const char* name) {
    auto it = claims.find(name);
    if (it == claims.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<long long>();
}

std::optional<std::string> TextClaim(const nlohmann::json& claims, const char* name) {
    auto it = claims.find(name);
    if (it == claims.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace server
