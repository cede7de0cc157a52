// The simulated SDKs of one run, configured from sim.json in the data folder and sharing one
// clock and one main-thread queue: Facebook, Sign in with Apple, Firebase and Flurry, and the
// network reachability they and the game see. The game sets the time source (the engine's real
// time) and calls Pump once a frame on the main thread. Made with Create: each service handed
// out keeps the whole bundle alive, so nothing it uses can go before it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services.h"
#include "platform/sim/SimAppleSignin.h"
#include "platform/sim/SimConfig.h"
#include "platform/sim/SimFacebook.h"
#include "platform/sim/SimFirebase.h"
#include "platform/sim/SimFlurry.h"
#include "platform/sim/SimProofSigner.h"
#include "platform/sim/SimTimeline.h"

namespace platform::sim {

class SimPlatforms : public std::enable_shared_from_this<SimPlatforms> {
    struct Token {};

  public:
    /// The simulated SDKs over dataDir configured by config; offline forces no network.
    static std::shared_ptr<SimPlatforms> Create(const std::string& dataDir, SimConfig config,
                                                bool offline);
    /// The same configured from dataDir/sim.json.
    static std::shared_ptr<SimPlatforms> Create(const std::string& dataDir, bool offline);
    SimPlatforms(Token, const std::string& dataDir, SimConfig config, bool offline);
    SimPlatforms(const SimPlatforms&) = delete;
    SimPlatforms& operator=(const SimPlatforms&) = delete;

    /// True when the device reports a reachable network: "network", and the run's platform
    /// services not offline (--offline, or a network that went away).
    bool NetworkReachable() const {
        return network_ && !(Services::HasCurrent() && Services::Current().offline());
    }
    /// Sets the reachability for the rest of the run (a test losing its network).
    void SetNetworkReachable(bool reachable) { network_ = reachable; }
    /// Sets the clock (real seconds since start).
    void SetTimeSource(std::function<double()> source) {
        timeline_.SetTimeSource(std::move(source));
    }
    /// Delivers the answers whose moment has come (main thread, once a frame).
    void Pump() { timeline_.Pump(); }
    /// The clock and queue the simulated SDKs share.
    SimTimeline& timeline() { return timeline_; }
    /// The configuration read at start (the "others" member holds what other sims read).
    const SimConfig& config() const { return config_; }

    /// The Facebook platform.
    std::shared_ptr<SimFacebook> facebook() { return Share(facebook_.get()); }
    /// Sign in with Apple.
    std::shared_ptr<SimAppleSignin> apple() { return Share(apple_.get()); }
    /// Firebase Analytics.
    std::shared_ptr<SimFirebase> firebase() { return Share(firebase_.get()); }
    /// Flurry Analytics.
    std::shared_ptr<SimFlurry> flurry() { return Share(flurry_.get()); }

  private:
    template <class T>
    std::shared_ptr<T> Share(T* part) {
        return std::shared_ptr<T>(shared_from_this(), part);
    }

    SimTimeline timeline_;  // first: the services below post into it
    SimConfig config_;
    bool network_;
    std::unique_ptr<SimFacebook> facebook_;
    std::unique_ptr<SimAppleSignin> apple_;
    std::unique_ptr<SimFirebase> firebase_;
    std::unique_ptr<SimFlurry> flurry_;
};

}  // namespace platform::sim
