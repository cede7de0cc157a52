// Bearer tokens: JSON Web Tokens signed with HMAC-SHA256 (HS256). A token names its account
// ("sub": sign-in method + ":" + social id) and expires ("exp", Unix seconds). The signing
// key is 32 random bytes kept in a file of its own (mode 0600); a new key revokes every token
// issued under the old one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

class TokenSigner {
  public:
    /// A signer with key, issuing tokens valid for lifetimeSeconds.
    TokenSigner(std::vector<unsigned char> key, long lifetimeSeconds);

    /// The key in file path, made (32 random bytes, mode 0600) when the file is missing;
    /// none (and error says why) when the file cannot be read or made.
    static std::optional<std::vector<unsigned char>> LoadOrCreateKey(const std::string& path,
                                                                     std::string& error);

    /// A token for subject issued at now (Unix seconds).
    std::string Issue(const std::string& subject, long now) const;
    /// The subject of a token that is well formed, signed with this key and not expired at
    /// now; none otherwise.
    std::optional<std::string> Verify(const std::string& token, long now) const;

  private:
    std::string Sign(const std::string& signingInput) const;

    std::vector<unsigned char> key_;
    long lifetimeSeconds_;
};

/// Base64url without padding, as tokens use it.
std::string Base64UrlEncode(const std::string& bytes);
/// The bytes of a base64url text; none for characters outside the alphabet.
std::optional<std::string> Base64UrlDecode(const std::string& text);

}  // namespace server
