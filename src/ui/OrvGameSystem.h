// The service locator: one component on a kept object named "GameSystem", created on first
// use, that creates the app's long-lived services in a fixed order and publishes them. The
// services arrive with their own parts of the game; what the locator offers already is the
// asset clean-up and the real-time wait the button animations use.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class OrvFireBaseManager;

class OrvGameSystem : public engine::Component {
public:
    /// The locator, created with its services on first use.
    static OrvGameSystem* Instance();

    /// Analytics: one event name per button press and race outcome.
    OrvFireBaseManager* fireBaseManager = nullptr;

    /// Creates the services in their fixed order.
    void Initialize();
    /// Unloads every resource nothing references any more.
    void ClearNonUsingAsset();
    /// Runs action 0.35 s of real time from now (nothing when action is empty).
    void WaittingForAction(std::function<void()> action);
    /// The timed routine behind WaittingForAction.
    engine::Routine IEButtonAction(float seconds, std::function<void()> action);

private:
    static inline engine::Weak<OrvGameSystem> ins;
};
