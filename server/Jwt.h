// JSON Web Tokens as the server reads and writes them: base64url without padding (one spelling
// per byte string: the unused low bits of the last character must be zero), and the three
// parts of a compact token (header, payload, signature) split and decoded.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace server {

/// Base64url without padding, as tokens use it.
std::string Base64UrlEncode(const std::string& bytes);
/// The bytes of a base64url text; none for characters outside the alphabet, a length no
/// encoding has, or unused bits that are not zero (so each byte string has one spelling).
std::optional<std::string> Base64UrlDecode(const std::string& text);

/// A compact token taken apart.
struct JwtParts {
    nlohmann::json header;     ///< the decoded header object
    nlohmann::json payload;    ///< the decoded claims object
    std::string signingInput;  ///< "HEADER.PAYLOAD" as it was signed
    std::string signature;     ///< the signature's bytes
};

/// The parts of token, none when it is not three base64url parts whose first two are JSON
/// objects.
std::optional<JwtParts> SplitJwt(const std::string& token);

/// The integer claim name of claims, none when absent or not an integer.
std::optional<long long> IntegerClaim(const nlohmann::json& claims, const char* name);
/// The text claim name of claims, none when absent or not a text.
std::optional<std::string> TextClaim(const nlohmann::json& claims, const char* name);

}  // namespace server
