/*
 * Finds or makes the shared analytics component and passes event names to its platform.
 * SharedInstance tries the weak handle, then a component already placed in the engine, then makes
 * its own, whose Awake fills the handle.
 */
#include "online/FlurryAnalytics.h"

#include "engine/core/Engine.h"
#include "platform/log.h"

FlurryAnalytics* FlurryAnalytics::SharedInstance() {
    if (FlurryAnalytics* live = shared.get()) return live;
    engine::Engine& engine = engine::Engine::Current();
    // The locator's one may not have woken yet (made while a scene is being built).
    if (FlurryAnalytics* placed = engine.FindObjectOfType<FlurryAnalytics>()) {
        shared = placed;
        return placed;
    }
    engine::GameObject* object = engine.CreateObject("FlurryHelper");
    engine.DontDestroyOnLoad(object);
    return object->AddComponent<FlurryAnalytics>();
}

void FlurryAnalytics::Awake() {
    if (!shared) shared = this;
}

void FlurryAnalytics::OnDestroy() {
    // Only the shared instance clears the handle; the end of a duplicate leaves it alone.
    if (shared.get() == this) shared.Reset();
}

void FlurryAnalytics::LogEvent(const std::string& name) {
    if (platform) {
        platform->LogEvent(name);
        return;
    }
    if (!noted_) platform::Log::Debug("Flurry: no analytics platform; events are dropped");
    noted_ = true;
}
