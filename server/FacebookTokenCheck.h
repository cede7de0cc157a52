// A Facebook login's proof: its access token, checked with the Graph API's debug-token call
// (GET /debug_token?input_token=TOKEN&access_token=APP_ID|APP_SECRET). The token counts when
// Facebook calls it valid, issued to this app, for the login's user id and not expired.
#pragma once

#include <string>

#include "LoginProof.h"

namespace server {

struct FacebookSettings {
    std::string appId;                                    ///< the app's Facebook id
    std::string appSecret;                                ///< the app's secret (from a file)
    std::string graphUrl = "https://graph.facebook.com";  ///< the Graph API's origin
    int timeoutSeconds = 5;                               ///< for the whole check
};

class FacebookTokenCheck : public ProofVerifier {
  public:
    explicit FacebookTokenCheck(FacebookSettings settings);
    ProofCheck Check(const std::string& socialId, const std::string& proof, long now) override;

  private:
    FacebookSettings settings_;
};

}  // namespace server
