// The proofs of the game's simulated Facebook and Sign in with Apple (src/platform/sim): JWTs
// signed (EdDSA, Ed25519) with the simulated platforms' development key. A Facebook one
// carries what Facebook's debug-token call answers ("app_id", "user_id", "expires_at"), an
// Apple one what Apple's identity token holds ("iss", "aud", "sub", "exp"). Such a proof shows
// only that a simulated platform made it, whose key anyone with the game has: the server
// counts them only when its operator trusts the simulated providers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LoginProof.h"

namespace server {

class SimulatedProofCheck : public ProofVerifier {
  public:
    enum class Provider { facebook, apple };

    /// The public half of the development key in file path (hex, "#" lines are comments);
    /// none (and error says why) when it holds none.
    static std::optional<std::vector<unsigned char>> LoadPublicKey(const std::string& path,
                                                                   std::string& error);

    /// A check of provider's proofs issued to appId, signed with publicKey.
    SimulatedProofCheck(Provider provider, std::string appId, std::vector<unsigned char> publicKey);
    ProofCheck Check(const std::string& socialId, const std::string& proof, long now) override;

  private:
    Provider provider_;
    std::string appId_;
    std::vector<unsigned char> publicKey_;
};

}  // namespace server
