/*
 * Turns claims about a user into a three-part signed token. FromFile reads the seed and expands it
 * into the secret key; the two token methods build their claims as JSON and pass them to Sign,
 * which encodes, joins and signs them. A signer without a key still works and yields tokens whose
 * last part is empty, so callers need no separate path.
 */
#include "platform/sim/SimProofSigner.h"

#include <sodium.h>

#include <cctype>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/log.h"

namespace platform::sim {

namespace {

using Json = nlohmann::ordered_json;

// The key file is a few lines; a larger file is not one.
constexpr size_t kMaxKeyFileBytes = 4096;

std::string Base64Url(const std::string& bytes) {
    // The encoded length counts a terminating NUL, which the resize below cuts off: 64 bytes need
    // 87 characters here and return 86. Empty input returns an empty string.
    std::string out(
        sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(out.find('\0'));
    return out;
}

// The hex digits of a key file, "#" lines left out.
std::string HexDigits(const std::string& text) {
    std::string hex;
    bool comment = false, lineStart = true;
    for (char c : text) {
        // Decided only at a line's first character and held to its end. A "#" after spaces or
        // digits is therefore kept, and the hex parse in FromFile then rejects the file.
        if (lineStart) comment = c == '#';
        lineStart = c == '\n';
        if (!comment && !std::isspace(static_cast<unsigned char>(c))) hex += c;
    }
    return hex;
}

}  // namespace

std::string SimProofSigner::DefaultKeyFile() {
    return AssetsDir() + "/sim/development-key.secret";
}

std::shared_ptr<SimProofSigner> SimProofSigner::FromFile(const std::string& keyFile) {
    auto signer = std::make_shared<SimProofSigner>();
    const FileText file = ReadTextFile(keyFile, kMaxKeyFileBytes);
    const std::string hex = file.text ? HexDigits(*file.text) : "";
    unsigned char seed[crypto_sign_SEEDBYTES];
    size_t length = 0;
    // sodium_hex2bin fails on a non-hex character, an odd digit count or more bytes than seed
    // holds, but accepts fewer. The length test catches those: 60 digits parse to 30 bytes, not
    // the 32 needed.
    if (sodium_init() < 0 || !file.text ||
        sodium_hex2bin(seed, sizeof seed, hex.data(), hex.size(), nullptr, &length, nullptr) != 0 ||
        length != sizeof seed) {
        Log::Debug("SimPlatforms: no signing key in " + keyFile +
                   (file.error.empty() ? "" : " (" + file.error + ")") +
                   "; simulated logins carry no proof a game server accepts");
        return signer;
    }
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    // Sizing the key is what makes ok() true, so it must come after the checks above.
    signer->secretKey_.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_seed_keypair(publicKey, signer->secretKey_.data(), seed);
    sodium_memzero(seed, sizeof seed);
    return signer;
}

std::string SimProofSigner::Sign(const std::string& claimsJson) const {
    const Json header = {{"alg", "EdDSA"}, {"typ", "JWT"}, {"kid", "hilldash-simulated"}};
    // The signature covers this encoded text, not the JSON, so the same string must be both signed
    // and returned.
    const std::string input = Base64Url(header.dump()) + "." + Base64Url(claimsJson);
    std::string signature;
    if (ok()) {
        signature.resize(crypto_sign_BYTES);
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                             secretKey_.data());
    }
    return input + "." + Base64Url(signature);
}

std::string SimProofSigner::FacebookAccessToken(const std::string& userId, const std::string& appId,
                                                long long expiresAt) const {
    const Json claims = {{"app_id", appId},
                         {"user_id", userId},
                         {"issued_at", static_cast<long long>(std::time(nullptr))},
                         {"expires_at", expiresAt}};
    return Sign(claims.dump());
}

std::string SimProofSigner::AppleIdentityToken(const std::string& userId, const std::string& appId,
                                               long long expiresAt,
                                               const std::optional<std::string>& email) const {
    Json claims = {{"iss", "https://appleid.apple.com"},
                   {"aud", appId},
                   {"sub", userId},
                   {"iat", static_cast<long long>(std::time(nullptr))},
                   {"exp", expiresAt}};
    // Without an email the claim is left out altogether rather than written as null.
    if (email) claims["email"] = *email;
    return Sign(claims.dump());
}

}  // namespace platform::sim
