/*
 * Keeps a list of verifiers per sign-in method and asks them in the order they were added. The
 * first acceptance ends the search; if none accepts, the reasons are joined with "; ".
 */
#include "LoginProof.h"

namespace server {

// Any method other than "Apple" gets "accessToken", known or not.
const char* ProofField(const std::string& signinMethod) {
    return signinMethod == "Apple" ? "identityToken" : "accessToken";
}

void LoginProofs::Add(const std::string& signinMethod, std::unique_ptr<ProofVerifier> verifier) {
    verifiers_[signinMethod].push_back(std::move(verifier));
}

bool LoginProofs::Accepts(const std::string& signinMethod) const {
    auto it = verifiers_.find(signinMethod);
    return it != verifiers_.end() && !it->second.empty();
}

ProofCheck LoginProofs::Check(const std::string& signinMethod, const std::string& socialId,
                              const std::string& proof, long now) const {
    auto it = verifiers_.find(signinMethod);
    // An unknown method is refused here, so an empty reasons text never stands for it.
    if (it == verifiers_.end() || it->second.empty())
        return {false, "this server accepts no " + signinMethod + " logins"};
    std::string reasons;
    for (const auto& verifier : it->second) {
        ProofCheck check = verifier->Check(socialId, proof, now);
        if (check.ok) return check;
        reasons += (reasons.empty() ? "" : "; ") + check.reason;
    }
    return {false, reasons};
}

}  // namespace server
