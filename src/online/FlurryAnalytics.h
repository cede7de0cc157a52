// The Flurry analytics component: events go to the Flurry platform through the shared
// instance. The locator places it on a child object named "FlurryHelper"; asked for before
// that, the shared instance is made on a kept object of that name, and without a platform it
// drops events (saying so once in the debug log).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/analytics.h"

class FlurryAnalytics : public engine::Component {
  public:
    /// The shared instance, created on first use and kept across scenes.
    static FlurryAnalytics* SharedInstance();

    /// The platform events go to (set by the locator's maker).
    std::shared_ptr<platform::FlurryPlatform> platform;

    /// Logs one event by name.
    void LogEvent(const std::string& name);

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Weak<FlurryAnalytics> shared;
    bool noted_ = false;
};
