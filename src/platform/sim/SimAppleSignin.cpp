#include "platform/sim/SimAppleSignin.h"

#include "platform/sim/SimAppleAuthManager.h"

namespace platform::sim {

SimAppleSignin::SimAppleSignin(AppleSimConfig config, const SimTimeline& timeline,
                               std::shared_ptr<const SimProofSigner> signer)
    : config_(std::move(config)), timeline_(timeline), signer_(std::move(signer)) {}

std::unique_ptr<AppleAuthManager> SimAppleSignin::CreateManager() {
    if (!config_.supported) return nullptr;
    return std::make_unique<SimAppleAuthManager>(config_, timeline_, signer_);
}

}  // namespace platform::sim
