// An Apple login's proof: its identity token, a JWT signed by Apple (RS256) with one of the
// keys Apple publishes (a JSON Web Key Set, read from a file or fetched from an address and
// fetched again when a token names a key not seen yet, at most once a minute). The token
// counts when its signature holds and it was issued by Apple, to this app (audience), for the
// login's user id (subject), and has not expired.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "LoginProof.h"

namespace server {

struct AppleSettings {
    std::string appId;     ///< the app's bundle id: the tokens' audience
    std::string keysFile;  ///< a JSON Web Key Set file; else
    std::string keysUrl = "https://appleid.apple.com/auth/keys";  ///< where Apple publishes it
    int timeoutSeconds = 5;                                       ///< for fetching the keys
};

/// One RSA public key of the set, ready to verify with.
class RsaKey;

class AppleTokenCheck : public ProofVerifier {
  public:
    static constexpr const char* kIssuer = "https://appleid.apple.com";

    explicit AppleTokenCheck(AppleSettings settings);
    ~AppleTokenCheck() override;
    ProofCheck Check(const std::string& socialId, const std::string& proof, long now) override;

  private:
    std::shared_ptr<const RsaKey> Key(const std::string& kid, long now);
    void LoadKeys(long now);

    AppleSettings settings_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const RsaKey>> keys_;
    long loadedAt_ = -1;
};

}  // namespace server
