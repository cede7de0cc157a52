// The ad rows of the service locator: the rewarded-video service (with its result listener)
// on "TapdaqVideoRequestService", the adapter on "TapdaqAdapterService", and the interstitial
// pacing as a plain object, all over one ad SDK that a module pumps in the frame's completion
// step.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Module.h"
#include "platform/ads.h"

class ServiceMakers;

namespace engine {
class Engine;
}

/// Owns the ad SDK for the engine's lifetime and runs its pump (step 4 of the frame).
class AdSdkModule : public engine::EngineModule {
  public:
    /// pump: delivers the SDK's due events (nothing for an SDK that needs no pump).
    AdSdkModule(std::unique_ptr<platform::AdSdk> sdk, std::function<void()> pump)
        : sdk_(std::move(sdk)), pump_(std::move(pump)) {}
    void Pump(engine::Engine&) override {
        if (pump_) pump_();
    }
    /// The SDK.
    platform::AdSdk& sdk() { return *sdk_; }

  private:
    std::unique_ptr<platform::AdSdk> sdk_;
    std::function<void()> pump_;
};

/// Sets the makers of the three ad rows over the SDK of the engine's AdSdkModule; reachable
/// tells whether the device has a network.
void InstallAdServices(ServiceMakers& makers, std::function<bool()> reachable);
