// What the event system tells a control about a pointer (mouse or finger): press, release,
// click (press and release on the same control), drag after the pointer moved past the drag
// threshold, and loss of focus. A component takes part by deriving from PointerTarget and
// saying which events it handles; the event system walks up from the touched element to the
// first enabled handler of each kind.
#pragma once

#include "engine/core/Math.h"

namespace engine {

/// One pointer event as a control sees it; positions in screen pixels (origin top left, y down).
struct PointerEventData {
    int pointerId = 0;   ///< 0 for the mouse; finger ids for touches
    Vec2 position;       ///< where the pointer is now
    Vec2 pressPosition;  ///< where it went down
    Vec2 delta;          ///< movement since its previous event
};

class PointerTarget {
  public:
    virtual ~PointerTarget() = default;

    /// True for controls that take presses, releases and clicks.
    virtual bool HandlesPress() const { return false; }
    /// True for controls that take drags.
    virtual bool HandlesDrag() const { return false; }
    /// False: the drag starts with the first movement (sliders), not after the threshold.
    virtual bool UsesDragThreshold() const { return true; }
    /// True for controls that keep the focus after a click (text fields).
    virtual bool Focusable() const { return false; }

    /// The pointer went down on this control.
    virtual void OnPointerDown(const PointerEventData&) {}
    /// The pointer that went down here went up, or its press was taken over by a drag.
    virtual void OnPointerUp(const PointerEventData&) {}
    /// Down and up on this control, with no drag between.
    virtual void OnPointerClick(const PointerEventData&) {}
    /// A drag started.
    virtual void OnBeginDrag(const PointerEventData&) {}
    /// The dragging pointer moved.
    virtual void OnDrag(const PointerEventData&) {}
    /// The dragging pointer went up.
    virtual void OnEndDrag(const PointerEventData&) {}
    /// The focus moved to another control or to nothing.
    virtual void OnDeselect() {}
};

}  // namespace engine
