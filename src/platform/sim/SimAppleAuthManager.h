// The simulated Sign in with Apple manager: each request's answer is computed from the
// configuration when it is asked, becomes ready answerSeconds later and is delivered by the
// first Update after that, in the order the requests were made.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/apple_signin.h"
#include "platform/sim/SimConfig.h"
#include "platform/sim/SimProofSigner.h"
#include "platform/sim/SimTimeline.h"

namespace platform::sim {

class SimAppleAuthManager : public AppleAuthManager {
  public:
    /// A manager answering from config (owned by the platform), timed by timeline's clock;
    /// signer signs the credentials' identity tokens (none: they carry none).
    SimAppleAuthManager(const AppleSimConfig& config, const SimTimeline& timeline,
                        std::shared_ptr<const SimProofSigner> signer = nullptr);

    void GetCredentialState(const std::string& userId,
                            std::function<void(AppleCredentialState)> onState,
                            std::function<void(const AppleError&)> onError) override;
    void LoginWithAppleId(const AppleLoginOptions& options,
                          std::function<void(const AppleCredential&)> onSuccess,
                          std::function<void(const AppleError&)> onError) override;
    void QuickLogin(std::function<void(const AppleCredential&)> onSuccess,
                    std::function<void(const AppleError&)> onError) override;
    void Update() override;

  private:
    struct Answer {
        double ready;
        std::function<void()> deliver;
    };
    void Queue(std::function<void()> deliver);
    AppleCredential Credential(bool withDetails, const AppleLoginOptions& options) const;
    static AppleError Error(int code, const std::string& description);

    const AppleSimConfig& config_;
    const SimTimeline& timeline_;
    std::shared_ptr<const SimProofSigner> signer_;
    std::vector<Answer> answers_;
};

}  // namespace platform::sim
