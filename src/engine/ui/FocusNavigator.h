// Moves the focus between the controls of the front focus scope with the arrow keys, the
// controller's D-pad and left stick (held: again after 0.45 s, then every 0.12 s of real
// time), and presses the focused control with Enter or the controller's A as a finger would:
// a pointer goes down on the control's centre and up again when the key is let go, so the
// event system, the input gate, the button's bounce and its sound all apply exactly as for a
// tap. The focused control wears a ring (its last child) while the player steers with keys or
// a controller; a pointer press hides the ring until the next key. Nothing moves while the
// event system is switched off, a text field has the keyboard (Tab, Escape, or a controller's
// D-pad or B take it away again) or a key is being captured.
// A control in a scroll view's list counts even when scrolled out of view, and the list scrolls
// to it when it takes the focus. The user-interface module owns one and steps it after the
// pointer events (frame step 1).
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/FocusScope.h"

namespace engine {

class Engine;
class GameObject;
class Input;
class ScrollRect;
class Selectable;
class UiModule;

class FocusNavigator {
  public:
    /// The pointer id of the presses made by Enter or a controller's A.
    static constexpr int kPointerId = 100;
    /// Real seconds a held direction waits before it repeats.
    static constexpr double kRepeatDelay = 0.45;
    /// Real seconds between repeats of a held direction.
    static constexpr double kRepeatInterval = 0.12;
    /// How far the left stick leans before it counts as a direction (0..1).
    static constexpr float kStickThreshold = 0.5f;

    explicit FocusNavigator(UiModule& ui) : ui_(ui) {}

    /// One frame: follows pointer presses, picks the front scope, moves, presses, rings.
    void Step(Engine& engine, Input& input);

    /// The focused control, or null.
    Selectable* focused() const { return focused_.get(); }
    /// Focuses control (null: none); a control outside every scope is refused.
    void SetFocus(Selectable* control);
    /// True while the ring is drawn on the focused control.
    bool ringShown() const;
    /// The scope that holds the focus, or null.
    FocusScope* activeScope() const { return scope_.get(); }
    /// True while there is something to follow up (a focus, a ring, a press held).
    bool busy() const;

    /// True when control could be pressed by the pointer now: active, interactable, and the
    /// topmost control at its centre; or scrolled out of a list's view that is itself in reach
    /// (the list scrolls to it when it takes the focus).
    bool CanTakeFocus(const Selectable* control) const;
    /// The controls of scope the pointer could press now (and those of list scrolled out of
    /// its view), top to bottom, left to right.
    std::vector<Selectable*> Candidates(const FocusScope& scope,
                                        const ScrollRect* list = nullptr) const;
    /// The scope a control belongs to (the nearest above it), or null.
    static FocusScope* ScopeOf(const Selectable* control);

  private:
    struct Press {
        Vec2 position;
        bool byPad = false;
    };
    bool InSight(const Selectable* control) const;
    bool HiddenInList(const Selectable* control, const ScrollRect* list) const;
    void FollowPointer(const Input& input);
    FocusScope* FindFrontScope() const;
    void KeepFocusIn(FocusScope& scope);
    void ReadMove(Engine& engine, const Input& input);
    void Move(MoveDirection direction);
    Selectable* Nearest(MoveDirection direction) const;
    Selectable* Entered(const Selectable& from, Selectable& next) const;
    void ReadSubmit(Input& input);
    void ReleasePress(Input& input, bool force);
    void Reveal();
    void UpdateRing(Engine& engine);

    UiModule& ui_;
    Weak<Selectable> focused_;
    Weak<Selectable> revealed_;  // the focused control last scrolled into view
    Weak<FocusScope> scope_;
    Weak<GameObject> ring_;
    bool ringVisible_ = true;
    std::optional<MoveDirection> heldDirection_;
    double nextRepeat_ = 0;
    std::optional<Press> press_;
};

}  // namespace engine
