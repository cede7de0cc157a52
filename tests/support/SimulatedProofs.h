// Login proofs of the game's simulated Facebook and Sign in with Apple for any account, signed
// with the development key in the source tree: what a test device hands the game server when
// it logs in (the server trusts them under --trust-simulated-providers).
#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "platform/sim/SimProofSigner.h"

namespace testing_support {

/// The simulated platforms' signer with the development key.
inline const platform::sim::SimProofSigner& SimulatedSigner() {
    static const auto signer = platform::sim::SimProofSigner::FromFile(
        std::string(HD_SOURCE_DIR) + "/assets/sim/development-key.secret");
    return *signer;
}

/// The proof of the account (method "Facebook" or "Apple", id) valid for secondsLeft more.
inline std::string SimulatedProof(
    const std::string& method, const std::string& id, long secondsLeft = 600,
    const std::string& appId = platform::sim::SimProofSigner::kDefaultAppId) {
    const long long expires = static_cast<long long>(std::time(nullptr)) + secondsLeft;
    return method == "Apple"
               ? SimulatedSigner().AppleIdentityToken(id, appId, expires, std::nullopt)
               : SimulatedSigner().FacebookAccessToken(id, appId, expires);
}

}  // namespace testing_support
