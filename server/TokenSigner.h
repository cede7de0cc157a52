// Bearer tokens: JSON Web Tokens signed with HMAC-SHA256 (HS256). A token names its account
// ("sub": sign-in method + ":" + social id), the account's token generation ("gen": a
// revocation of the account's tokens raises it) and expires ("exp", Unix seconds). The
// signing key is 32 random bytes kept in a file of its own (mode 0600), looked at again before
// each use: a key file deleted or replaced while the server runs takes effect at once, so
// deleting it revokes every token issued so far (a new key is made in its place). During a
// rotation the file holds 64 bytes, the new key then the old one: tokens are issued with the
// new one and those of either are accepted. Every server process sharing the file agrees.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// What a valid token says.
struct TokenClaims {
    std::string subject;       ///< "Facebook:1001"
    long long generation = 0;  ///< the account's token generation at issue
};

class TokenSigner {
  public:
    /// A signer with a fixed key, issuing tokens valid for lifetimeSeconds.
    TokenSigner(std::vector<unsigned char> key, long lifetimeSeconds);
    /// A signer over the key in the file keyPath (made when missing); check ok().
    TokenSigner(std::string keyPath, long lifetimeSeconds);

    /// True when it holds a key; error() says why not.
    bool ok() const { return !key_.empty(); }
    const std::string& error() const { return error_; }

    /// The key in file path, made (32 random bytes, mode 0600) when the file is missing;
    /// none (and error says why) when the file cannot be read or made.
    static std::optional<std::vector<unsigned char>> LoadOrCreateKey(const std::string& path,
                                                                     std::string& error);

    /// A token for subject of generation issued at now (Unix seconds); empty when the key file
    /// went bad.
    std::string Issue(const std::string& subject, long long generation, long now);
    /// What a token says that is spelled as this signer spells it, signed with the current key
    /// and not expired at now; none otherwise.
    std::optional<TokenClaims> Verify(const std::string& token, long now);

  private:
    std::vector<unsigned char> CurrentKey();
    std::string Sign(const std::vector<unsigned char>& key, const std::string& input) const;

    std::string keyPath_;  // empty: the key is fixed
    long lifetimeSeconds_;
    std::mutex mutex_;
    std::vector<unsigned char> key_;
    ino_t keyInode_ = 0;
    struct timespec keyChanged_ = {};
    std::string error_;
};

}  // namespace server
