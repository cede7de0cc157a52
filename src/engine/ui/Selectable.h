// The base of the controls a player presses (buttons, sliders, text fields): an interactable
// switch that the canvas groups above can override, the graphic it tints, and its colours
// for the normal, pressed and disabled states.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class CanvasGroup;

class Selectable : public Component, public PointerTarget {
  public:
    /// False: the control ignores presses and shows disabledColor.
    bool interactable = true;
    /// The graphic tinted by the state (the graphic on the same object unless set).
    Weak<Graphic> targetGraphic;
    /// Tint at rest.
    Color normalColor{1, 1, 1, 1};
    /// Tint while held down.
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    /// Tint while not interactable.
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// False: no focus ring while focused (a tap anywhere on a full-screen note).
    bool showFocusRing = true;

    /// Enabled, active, interactable and allowed by every canvas group above.
    bool IsInteractable() const;
    /// True while a pointer holds the control down.
    bool isPressed() const { return !pressedBy_.empty(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

  protected:
    /// Records a pointer holding the control; true when it is the first one.
    bool AddPress(int pointerId);
    /// Forgets a pointer; true when it held the control and was the last one.
    bool RemovePress(int pointerId);
    /// Lays the tint for the current state on the target graphic.
    void ApplyTint();

  private:
    bool GroupsAllowInteraction() const;

    std::vector<int> pressedBy_;
    // The canvas groups from this object up to the root (the first on each object that has
    // one), found again only when the hierarchy has changed: checked every frame for the tint.
    mutable std::vector<const CanvasGroup*> groups_;
    mutable size_t groupsVersion_ = 0;
    mutable bool groupsFound_ = false;
};

}  // namespace engine
