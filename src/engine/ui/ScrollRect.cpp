/*
 * Scrolls a content rectangle behind a view by changing the content's anchored position. View and
 * content are compared as boxes in the view's own space, and CalculateOffset says how far the
 * content must move to leave no gap at an edge. Dragging places the content from the positions
 * saved at the start of the drag; after release, Glide continues with the velocity or springs
 * back. LateUpdate runs that motion, measures the drag's velocity and raises onValueChanged when
 * the view, the content or the position differs from the last stored state.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far an over-scrolled content follows the pointer: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    // The result approaches viewSize but never reaches it: with a view of 100, an overshoot of 100
    // gives about 35.5.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring from current towards target over about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {  // never overshoot the target
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

const RectTransform* ScrollRect::View() const {
    // Without a separate viewport the component's own rectangle is the view, which is why Awake
    // makes sure there is one.
    if (const RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = View();
    if (!view) return {};
    const Rect r = view->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content.get();
    const RectTransform* view = View();
    if (!c || !view) return {};
    const Affine2 toView = view->transform().LocalToWorld().Inverse();
    // Starts inverted, so the first corner replaces both limits. Taking all four corners also
    // covers rotated or scaled content.
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec2 corner : c->GetWorldCorners()) {
        const Vec2 p = toView.Apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // A content smaller than the view counts as the view's size, grown about its pivot.
    const Vec2 viewSize = ViewBounds().size();
    for (int axis = 0; axis < 2; ++axis) {
        const float missing = At(viewSize, axis) - At(b.size(), axis);
        if (missing > 0) {
            // A content of 200 in a view of 300 lacks 100. With a pivot of 1 all of it is added at
            // the low end, so the top edge stays where it is.
            At(b.min, axis) -= missing * At(c->pivot, axis);
            At(b.max, axis) += missing * (1 - At(c->pivot, axis));
        }
    }
    return b;
}

// Returns the correction for the content after it has moved by delta, or zero if no edge shows a
// gap. In a view from 0 to 100, content from 0 to 300 moved by 20 leaves a gap of 20 at the low
// side, giving -20. Axes that are switched off are not corrected.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    c.min += delta;
    c.max += delta;
    if (horizontal) {
        if (c.min.x > view.min.x) {
            offset.x = view.min.x - c.min.x;
        } else if (c.max.x < view.max.x) {
            offset.x = view.max.x - c.max.x;
        }
    }
    if (vertical) {
        if (c.max.y < view.max.y) {
            offset.y = view.max.y - c.max.y;
        } else if (c.min.y > view.min.y) {
            offset.y = view.min.y - c.min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    // An axis that does not scroll keeps its current value, whatever the caller computed for it.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

namespace {
bool Inside(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

// Moves the content just far enough to show the item, and returns false when the item is not under
// the content or no shift is needed.
bool ScrollRect::ScrollIntoView(const RectTransform& item) {
    RectTransform* c = content.get();
    const RectTransform* view = View();
    if (!c || !view || !Inside(item.gameObject(), c->gameObject())) return false;
    const Affine2 toView = view->transform().LocalToWorld().Inverse();
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec2 corner : item.GetWorldCorners()) {
        const Vec2 p = toView.Apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    const Bounds v = ViewBounds();
    Vec2 shift;  // in the view's own space
    if (horizontal) {
        // An item wider than the view is aligned by its left edge, as its two edges cannot both
        // fit; the vertical case prefers the top edge.
        if (b.min.x < v.min.x || b.size().x > v.size().x) {
            shift.x = v.min.x - b.min.x;
        } else if (b.max.x > v.max.x) {
            shift.x = v.max.x - b.max.x;
        }
    }
    if (vertical) {
        if (b.max.y > v.max.y || b.size().y > v.size().y) {
            shift.y = v.max.y - b.max.y;
        } else if (b.min.y < v.min.y) {
            shift.y = v.min.y - b.min.y;
        }
    }
    if (shift == Vec2{}) return false;
    // The shift as the content's parent measures it.
    const Affine2 viewToWorld = view->transform().LocalToWorld();
    const Affine2 toParent = c->gameObject()->parent()
                                 ? c->gameObject()->parent()->transform().LocalToWorld().Inverse()
                                 : Affine2{};
    // Anchored positions are measured in the parent's space, so the shift goes through world
    // space. ApplyVector is used because this is a distance, not a point.
    const Vec2 moved = toParent.ApplyVector(viewToWorld.ApplyVector(shift));
    StopMovement();
    SetContentAnchoredPosition(c->anchoredPosition() + moved);
    return true;
}

Vec2 ScrollRect::normalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    Vec2 n;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = At(c.size(), axis) - At(view.size(), axis);
        if (hidden <= 0) {
            // With nothing hidden there is no range to divide by, so the value is just one end or
            // the other.
            At(n, axis) = At(view.min, axis) > At(c.min, axis) ? 1.0f : 0.0f;
        } else {
            // 0 means the low edges meet and 1 the high edges. With 300 hidden and the content's
            // low edge 150 below the view's, the result is 0.5.
            At(n, axis) = (At(view.min, axis) - At(c.min, axis)) / hidden;
        }
    }
    return n;
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    const Bounds view = ViewBounds();
    const Bounds b = ContentBounds();
    const float hidden = At(b.size(), axis) - At(view.size(), axis);
    // The inverse of normalizedPosition: 0.5 with 300 hidden puts the content's low edge 150 below
    // the view's. The value is not clamped, so numbers outside 0 to 1 scroll past the edges.
    const float wantedMin = At(view.min, axis) - value * hidden;
    Vec2 position = c->anchoredPosition();
    const float shift = wantedMin - At(b.min, axis);
    if (std::abs(shift) <= 0.01f) return;
    At(position, axis) += shift;
    // Written directly, not through SetContentAnchoredPosition, so code can also position an axis
    // that is switched off for dragging.
    c->SetAnchoredPosition(position);
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalizedAxis(position.x, 0);
    SetNormalizedAxis(position.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedAxis(x, 0);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedAxis(y, 1);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    const RectTransform* view = View();
    RectTransform* c = content.get();
    if (!isActiveAndEnabled() || !view || !c) return;
    // If the point cannot be mapped, the drag never starts, and OnDrag ignores the moves that
    // follow.
    if (!view->ScreenToLocalPoint(e.position, pointerStartLocal_)) return;
    contentStartPosition_ = c->anchoredPosition();
    velocity_ = {};
    dragging_ = true;
    dragPointer_ = e.pointerId;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    const RectTransform* view = View();
    RectTransform* c = content.get();
    if (!dragging_ || e.pointerId != dragPointer_ || !view || !c) return;
    Vec2 local;
    if (!view->ScreenToLocalPoint(e.position, local)) return;
    // Measured from the start of the drag instead of adding up steps, so the content stays under
    // the pointer without drift.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vec2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vec2 viewSize = ViewBounds().size();
        // The offset has already brought the content back to the edge; this lets it out again by
        // the damped amount. Dragged 100 past the edge of a view of 100, it shows about 35.5.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    // Other fingers lifting during the drag do not end it.
    if (e.pointerId == dragPointer_) {
        dragging_ = false;
        dragPointer_ = -1;
    }
}

void ScrollRect::Glide(float dt) {
    RectTransform* c = content.get();
    Vec2 offset = CalculateOffset({});
    if (dragging_ || (offset == Vec2{} && velocity_ == Vec2{})) return;
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        // The spring takes precedence over inertia while an axis is out of bounds, and starts from
        // the velocity left by the drag.
        if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
            float speed = At(velocity_, axis);
            At(position, axis) = SmoothDamp(
                At(position, axis), At(position, axis) + At(offset, axis), speed, elasticity, dt);
            if (std::abs(speed) < 1) speed = 0;
            At(velocity_, axis) = speed;
        } else if (inertia) {
            // The rate is the share of velocity left after one second, so slowing does not depend
            // on frame rate: a rate of 0.25 over 0.5 seconds halves it.
            At(velocity_, axis) *= std::pow(decelerationRate, dt);
            if (std::abs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
            At(position, axis) += At(velocity_, axis) * dt;
        } else {
            At(velocity_, axis) = 0;
        }
    }
    if (movementType == MovementType::Clamped) {
        // Checks the new position before it is applied, so clamped content never shows a gap, even
        // for one frame.
        offset = CalculateOffset(position - c->anchoredPosition());
        position += offset;
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = engine().time().unscaledDeltaTime;
    if (dt > 0) {
        Glide(dt);
        if (dragging_ && inertia) {
            // prevPosition_ still holds the last stored position here, so this must come before
            // UpdatePrevData. The blend smooths uneven pointer steps: a frame of 0.02 seconds
            // moves the velocity a fifth of the way.
            const Vec2 moved = (c->anchoredPosition() - prevPosition_) / dt;
            velocity_ = {LerpUnclamped(velocity_.x, moved.x, std::min(1.0f, dt * 10)),
                         LerpUnclamped(velocity_.y, moved.y, std::min(1.0f, dt * 10))};
        }
    }
    if (ViewBounds() != prevView_ || ContentBounds() != prevContent_ ||
        c->anchoredPosition() != prevPosition_) {
        // Stored before the event, so if a listener moves the content, the next LateUpdate sees a
        // difference and reports it.
        UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    if (const RectTransform* c = content.get()) prevPosition_ = c->anchoredPosition();
    prevView_ = ViewBounds();
    prevContent_ = ContentBounds();
}

void ScrollRect::Awake() {
    RectTransform::Of(gameObject());
}

void ScrollRect::OnEnable() {
    // Takes the present state as the baseline, so enabling does not by itself count as a change.
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    // A drag cut short by disabling must not resume: later moves of that pointer are ignored until
    // a new drag begins.
    dragging_ = false;
    dragPointer_ = -1;
    velocity_ = {};
}

}  // namespace engine
