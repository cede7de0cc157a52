// The user-interface module: keeps the live canvases, event systems and focus scopes, hands
// each frame's pointer events to the scene's event system and then lets the focus navigator
// follow the keys and controller (frame step 1, after the input module), finds elements by
// name for the script runner, and owns the fonts the canvases share. A frame with no canvas
// costs one test; one with no focus scope costs no navigation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Module.h"

namespace engine {

class Canvas;
class Engine;
class EventSystem;
class FocusNavigator;
class FocusScope;
class FontLibrary;
class GameObject;
class Graphic;

class UiModule : public EngineModule {
  public:
    UiModule();
    ~UiModule() override;

    /// The user-interface module of engine, or null.
    static UiModule* Of(Engine& engine);

    /// Called by a canvas as it is enabled.
    void AddCanvas(Canvas* canvas);
    /// Called by a canvas as it is disabled or destroyed.
    void RemoveCanvas(Canvas* canvas);
    /// Called by an event system as it wakes.
    void AddEventSystem(EventSystem* system);
    /// Called by an event system as it is destroyed.
    void RemoveEventSystem(EventSystem* system);
    /// Called by a focus scope as it is enabled (it becomes the newest).
    void AddScope(FocusScope* scope);
    /// Called by a focus scope as it is disabled or destroyed.
    void RemoveScope(FocusScope* scope);
    /// The enabled focus scopes, oldest first.
    const std::vector<FocusScope*>& scopes() const { return scopes_; }
    /// The focus: which control has it, and how keys and controllers move it.
    FocusNavigator& navigator() { return *navigator_; }

    /// The canvases that draw themselves and are active, in drawing order.
    std::vector<Canvas*> CanvasesInOrder() const;
    /// The scene's event system (the first on an active object, enabled or not), or null.
    EventSystem* eventSystem() const;
    /// The topmost graphic taking touches at a screen point (pixels, y down), or null.
    Graphic* RaycastTop(Vec2 screen) const;
    /// The topmost active element named name, or whose path ends with "/" + name; or null.
    GameObject* FindElement(const std::string& name) const;

    /// The fonts, opened on first use.
    FontLibrary& fonts();

    void PollEvents(Engine& engine) override;

  private:
    std::vector<Canvas*> canvases_;
    std::vector<EventSystem*> eventSystems_;
    std::vector<FocusScope*> scopes_;
    std::unique_ptr<FocusNavigator> navigator_;
    std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace engine
