// The login proofs the simulated Facebook and Sign in with Apple hand out, shaped as the real
// ones are used: a Facebook access token and an Apple identity token, each a JWT naming the
// user, the app and an expiry, signed (EdDSA, Ed25519) with the simulated platforms'
// development key. The key is a setting: the seed in a key file (hex; "#" lines are
// comments), by default the game's assets/sim/development-key.secret, or the file sim.json's
// "signingKeyFile" names. A game server counts these proofs only when its operator trusts
// the simulated providers. Without a readable key the proofs carry no signature (and open no
// account); one log line says so.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::sim {

class SimProofSigner {
  public:
    /// The application id the simulated platforms issue proofs to by default.
    static constexpr const char* kDefaultAppId = "com.tarvel.hilldash";

    /// The development key file shipped with the game.
    static std::string DefaultKeyFile();
    /// A signer with the seed in keyFile (logged once when it cannot be read).
    static std::shared_ptr<SimProofSigner> FromFile(const std::string& keyFile);

    /// True when it holds a key.
    bool ok() const { return !secretKey_.empty(); }

    /// A Facebook access token of userId for appId, valid until expiresAt (Unix seconds).
    std::string FacebookAccessToken(const std::string& userId, const std::string& appId,
                                    long long expiresAt) const;
    /// An Apple identity token of userId for appId, valid until expiresAt (Unix seconds).
    std::string AppleIdentityToken(const std::string& userId, const std::string& appId,
                                   long long expiresAt,
                                   const std::optional<std::string>& email) const;

  private:
    std::string Sign(const std::string& claimsJson) const;

    std::vector<unsigned char> secretKey_;  // libsodium's 64-byte form
};

}  // namespace platform::sim
