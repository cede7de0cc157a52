/*
 * Keeps a value inside a range and shows it by moving the anchors of the fill and handle. Pointer
 * input becomes a fraction along the bar, then a value, and ends in Set like the other changes of
 * value, which redraws and then notifies. LateUpdate redraws when something else that affects the
 * picture has changed.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

bool Slider::Horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // Runs the old value through the new limits. If it stays put, Set returns early and LateUpdate
    // redraws: at value 0.5, raising the maximum from 1 to 2 moves the fraction from 0.5 to 0.25.
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(LerpUnclamped(min_, max_, Clamp01(n)));
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, so a range given backwards, such as 10 to 0, is sorted
    // first.
    float next = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers) next = std::round(next);
    if (next == value_) return;
    value_ = next;
    // Redrawn before the event, so listeners find the bar already at the new value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    shown_ = {n, Horizontal(), Reversed(), fillRect.get(), handleRect.get()};
    const int axis = Horizontal() ? 0 : 1;
    auto set = [axis](Vec2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
    if (RectTransform* fill = fillRect.get()) {
        // Across the bar the anchors stay 0 to 1. Along it, n = 0.25 reversed gives a fill from
        // 0.75 to 1 and a handle at 0.75.
        Vec2 lo{0, 0}, hi{1, 1};
        set(lo, Reversed() ? 1 - n : 0);
        set(hi, Reversed() ? 1 : n);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        set(lo, Reversed() ? 1 - n : n);
        set(hi, Reversed() ? 1 - n : n);
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // The area the fill and handle move in: their parent, else the slider itself.
    const RectTransform* area = nullptr;
    // The handle's parent is preferred; the fill's is used only when that gives no area.
    for (RectTransform* part : {handleRect.get(), fillRect.get()})
        if (!area && part && part->gameObject()->parent())
            area = part->gameObject()->parent()->GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    Vec2 local;
    if (!area || !area->ScreenToLocalPoint(screen, local)) return;
    const Rect r = area->rect();
    const float along = Horizontal() ? (r.width > 0 ? (local.x - r.xMin()) / r.width : 0)
                                     : (r.height > 0 ? (local.y - r.yMin()) / r.height : 0);
    SetNormalizedValue(Reversed() ? 1 - Clamp01(along) : Clamp01(along));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::LateUpdate() {
    // This override replaces the base one, so without the call the tint would stop following the
    // state.
    Selectable::LateUpdate();
    // Values change through Set, which redraws at once; this catches a direction or a fill
    // rectangle changed directly, without re-anchoring every bar every frame.
    const Shown now{normalizedValue(), Horizontal(), Reversed(), fillRect.get(), handleRect.get()};
    if (!(now == shown_)) UpdateVisuals();
}

}  // namespace engine
