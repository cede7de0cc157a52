// Routes this frame's pointer events to the user interface: a press goes to the topmost
// element under the pointer that takes touches (the one drawn last), then up its parents to
// the first control that handles presses; a click is a press and release on the same control;
// a pointer that moves past pixelDragThreshold starts a drag on the nearest control above the
// touched element that handles drags (a scroll view, a slider), and a press on another control
// is then released without a click. Each finger is followed on its own. Switched off (the
// game's input gate does this) nothing receives anything, and presses in progress are released.
// The user-interface module drives it; a scene without one gets one on its first touch.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class Canvas;
class Graphic;

class EventSystem : public Component {
  public:
    /// The event system of the current engine's scene, or null.
    static EventSystem* current();
    /// The event system of engine's scene (the first on an active object), or null.
    static EventSystem* Of(Engine& engine);

    /// Screen pixels a pointer moves before a drag starts.
    float pixelDragThreshold = 10;

    /// Hands the events to the controls under canvases (drawn in that order).
    void Process(const std::vector<PointerEvent>& events, const std::vector<Canvas*>& canvases);
    /// The topmost graphic that takes touches at the screen point, or null.
    static Graphic* RaycastTop(Vec2 screen, const std::vector<Canvas*>& canvases);
    /// The control a press at the screen point would go to, or null.
    static Component* PressTargetAt(Vec2 screen, const std::vector<Canvas*>& canvases);
    /// The control that has the focus (a text field), or null.
    Component* focus() const { return focus_.get(); }
    /// Gives the focus to a control (or to nothing), taking it from the one that had it.
    void SetFocus(Component* control);
    /// True while a pointer holds something down.
    bool anyPointerDown() const { return !pointers_.empty(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Pointer {
        Weak<Component> press;  // the control the press went to
        Weak<Component> drag;   // the control a drag would go to
        Vec2 pressPosition;
        Vec2 last;
        bool dragging = false;
        bool eligibleForClick = true;
    };
    void Down(const PointerEvent& e, const std::vector<Canvas*>& canvases);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e, const std::vector<Canvas*>& canvases);
    void ReleaseAll();

    std::map<int, Pointer> pointers_;
    Weak<Component> focus_;
};

}  // namespace engine
