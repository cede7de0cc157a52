/*
 * Issues and checks HS256 tokens and keeps the key that signs them. LoadOrCreateKey runs before a
 * signer exists and yields the key its constructor takes. Issue and Verify both pass the dotted
 * header and payload text through Sign, so a token verifies only under the key that made it. The
 * caller supplies the time, and no method here changes a signer once it is built.
 */
#include "TokenSigner.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace server {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr size_t kKeyBytes = 32;

int AlphabetIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// O_EXCL makes the open fail when the path already exists, so an existing key is not overwritten.
// The write, the fsync and the close must all succeed before the key counts as saved.
bool WriteKeyFile(const std::string& path, const std::vector<unsigned char>& key) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok =
        ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

}  // namespace

// Bytes enter value 8 bits at a time and leave 6 at a time from the top. A remainder is filled up
// with zero bits: "M" (77) gives 77 >> 2 = 19, T, then (77 << 4) & 63 = 16, Q.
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
    if (bits > 0) out += kAlphabet[(value << (6 - bits)) & 63];
    return out;
}

// "TQ" gives 19 * 64 + 16 = 1232 in 12 bits, and 1232 >> 4 is 77, "M" again; the 4 bits left over
// are dropped. Padding with '=' yields none.
std::optional<std::string> Base64UrlDecode(const std::string& text) {
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        const int index = AlphabetIndex(c);
        if (index < 0) return std::nullopt;
        value = (value << 6) | static_cast<unsigned>(index);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 255);
        }
    }
    return out;
}

TokenSigner::TokenSigner(std::vector<unsigned char> key, long lifetimeSeconds)
    : key_(std::move(key)), lifetimeSeconds_(lifetimeSeconds) {}

std::optional<std::vector<unsigned char>> TokenSigner::LoadOrCreateKey(const std::string& path,
                                                                       std::string& error) {
    // A file that exists but cannot be opened falls through to the create path, where O_EXCL turns
    // it into an error instead of replacing the key.
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::vector<unsigned char> key((std::istreambuf_iterator<char>(in)), {});
        if (key.size() == kKeyBytes) return key;
        error = "the token key file " + path + " is not a key (expected 32 bytes)";
        return std::nullopt;
    }
    std::vector<unsigned char> key(kKeyBytes);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        error = "no random bytes for a token key";
        return std::nullopt;
    }
    if (!WriteKeyFile(path, key)) {
        error = "cannot write the token key file " + path;
        return std::nullopt;
    }
    return key;
}

std::string TokenSigner::Sign(const std::string& signingInput) const {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
         reinterpret_cast<const unsigned char*>(signingInput.data()), signingInput.size(), mac,
         &length);
    return std::string(reinterpret_cast<const char*>(mac), length);
}

std::string TokenSigner::Issue(const std::string& subject, long now) const {
    const nlohmann::ordered_json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const nlohmann::ordered_json payload = {
        {"sub", subject}, {"iat", now}, {"exp", now + lifetimeSeconds_}};
    const std::string input =
        Base64UrlEncode(header.dump()) + "." + Base64UrlEncode(payload.dump());
    return input + "." + Base64UrlEncode(Sign(input));
}

std::optional<std::string> TokenSigner::Verify(const std::string& token, long now) const {
    const size_t first = token.find('.');
    const size_t second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos)
        return std::nullopt;
    const std::string input = token.substr(0, second);
    const auto signature = Base64UrlDecode(token.substr(second + 1));
    const std::string expected = Sign(input);
    // The signature covers the text as received and is checked before any JSON is parsed.
    // CRYPTO_memcmp reads expected.size() bytes from both sides, so the sizes must be compared
    // first.
    if (!signature || signature->size() != expected.size() ||
        CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    const auto header = Base64UrlDecode(token.substr(0, first));
    const auto payload = Base64UrlDecode(token.substr(first + 1, second - first - 1));
    if (!header || !payload) return std::nullopt;
    // With exceptions off, bad JSON gives a discarded value, which fails is_object() below. The
    // contains() tests precede [] because a const object needs the key to exist.
    const auto h = nlohmann::json::parse(*header, nullptr, false);
    const auto p = nlohmann::json::parse(*payload, nullptr, false);
    if (!h.is_object() || !h.contains("alg") || h["alg"] != "HS256") return std::nullopt;
    if (!p.is_object() || !p.contains("sub") || !p["sub"].is_string() || !p.contains("exp") ||
        !p["exp"].is_number_integer())
        return std::nullopt;
    // A token is expired at exp itself: issued at 1000 for 60 seconds, it passes at 1059 and fails
    // at 1060.
    if (p["exp"].get<long>() <= now) return std::nullopt;
    return p["sub"].get<std::string>();
}

}  // namespace server
