// What a login must show besides the account's id: the provider's proof that the player
// holds that account. A Facebook login carries its access token ("accessToken"), an Apple
// login its identity token ("identityToken"), after the seven fields every login has. Each
// sign-in method has its verifiers (the real provider's, and the simulated platforms' where
// the operator trusts them); the first that accepts the proof lets the login through.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace server {

/// A verifier's answer.
struct ProofCheck {
    bool ok = false;
    std::string reason;  ///< why the proof was refused ("expired", "issued for another id")
};

class ProofVerifier {
  public:
    virtual ~ProofVerifier() = default;
    /// Whether proof shows that its holder is the account socialId, at now (Unix seconds).
    virtual ProofCheck Check(const std::string& socialId, const std::string& proof, long now) = 0;
};

/// The form field that carries a login's proof for signinMethod ("accessToken" for Facebook,
/// "identityToken" for Apple).
const char* ProofField(const std::string& signinMethod);

class LoginProofs {
  public:
    /// Adds a verifier for the sign-in method.
    void Add(const std::string& signinMethod, std::unique_ptr<ProofVerifier> verifier);
    /// True when a login of that method can succeed at all.
    bool Accepts(const std::string& signinMethod) const;
    /// Whether one of the method's verifiers accepts proof for socialId; the reasons of all
    /// of them otherwise.
    ProofCheck Check(const std::string& signinMethod, const std::string& socialId,
                     const std::string& proof, long now) const;

  private:
    std::map<std::string, std::vector<std::unique_ptr<ProofVerifier>>> verifiers_;
};

}  // namespace server
