// Sign in with Apple simulated on the desktop: supported unless sim.json says otherwise; its
// manager answers from the configured Apple ID, and every answer waits answerSeconds and is
// then handed over only from the manager's Update, as the native plug-in's are.
#pragma once

#include <memory>

#include "platform/apple_signin.h"
#include "platform/sim/SimConfig.h"
#include "platform/sim/SimProofSigner.h"
#include "platform/sim/SimTimeline.h"

namespace platform::sim {

class SimAppleSignin : public AppleSigninPlatform {
  public:
    /// A platform configured by config whose answers are timed by timeline's clock.
    /// signer signs the identity tokens (none: credentials carry none).
    SimAppleSignin(AppleSimConfig config, const SimTimeline& timeline,
                   std::shared_ptr<const SimProofSigner> signer = nullptr);

    /// The configuration, which a test may change between requests.
    AppleSimConfig& config() { return config_; }

    bool IsCurrentPlatformSupported() const override { return config_.supported; }
    std::unique_ptr<AppleAuthManager> CreateManager() override;

  private:
    AppleSimConfig config_;
    const SimTimeline& timeline_;
    std::shared_ptr<const SimProofSigner> signer_;
};

}  // namespace platform::sim
