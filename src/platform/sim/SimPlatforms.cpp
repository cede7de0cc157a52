/*
 * Builds the simulated services around one timeline, with Facebook and Apple sharing one signer;
 * creation through make_shared is what lets Share call shared_from_this later.
 */
#include "platform/sim/SimPlatforms.h"

namespace platform::sim {

std::shared_ptr<SimPlatforms> SimPlatforms::Create(const std::string& dataDir, SimConfig config,
                                                   bool offline) {
    return std::make_shared<SimPlatforms>(Token{}, dataDir, std::move(config), offline);
}

std::shared_ptr<SimPlatforms> SimPlatforms::Create(const std::string& dataDir, bool offline) {
    return Create(dataDir, SimConfig::Load(dataDir), offline);
}

// network_ reads config_ because the parameter has been moved from by then; this needs config_
// declared before network_.
SimPlatforms::SimPlatforms(Token, const std::string& dataDir, SimConfig config, bool offline)
    : config_(std::move(config)), network_(config_.network && !offline) {
    // Reads network_ at each call, so a later SetNetworkReachable also reaches Facebook.
    auto reachable = [this] { return network_; };
    auto signer = SimProofSigner::FromFile(
        config_.signingKeyFile.empty() ? SimProofSigner::DefaultKeyFile() : config_.signingKeyFile);
    facebook_ =
        std::make_unique<SimFacebook>(config_.facebook, dataDir, timeline_, reachable, signer);
    apple_ = std::make_unique<SimAppleSignin>(config_.apple, timeline_, signer);
    firebase_ = std::make_unique<SimFirebase>(config_.firebase, dataDir, timeline_);
    flurry_ = std::make_unique<SimFlurry>(dataDir, timeline_);
}

}  // namespace platform::sim
