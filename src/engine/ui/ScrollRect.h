// A scroll view: a content rectangle dragged inside a viewport, horizontally and/or vertically.
// When let go it glides on with its velocity (inertia), which keeps decelerationRate of itself
// per second, and an over-scrolled content springs back to the edge in about elasticity
// seconds (Elastic) or never passes it (Clamped). onValueChanged is raised with the normalized
// position after every movement of the content: by a drag, by the glide or spring, and by a
// move made by code (the normalized position setter, a tween, an anchored position write).
// It runs on real time, so it also scrolls while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component, public PointerTarget {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// The rectangle that moves.
    Weak<RectTransform> content;
    /// The visible area (this object's rectangle when not set).
    Weak<RectTransform> viewport;
    /// Scrolls along x.
    bool horizontal = true;
    /// Scrolls along y.
    bool vertical = true;
    /// What happens at the ends.
    MovementType movementType = MovementType::Elastic;
    /// Seconds an over-scrolled content takes to spring back (Elastic).
    float elasticity = 0.1f;
    /// True: the content glides on after a drag.
    bool inertia = true;
    /// Fraction of the velocity kept after one second of gliding (0..1).
    float decelerationRate = 0.135f;
    /// Raised with the normalized position after each movement of the content.
    UiEvent<Vec2> onValueChanged;

    /// Velocity of the content, canvas units per second.
    Vec2 velocity() const { return velocity_; }
    /// Sets the velocity of the content (a programmatic fling).
    void SetVelocity(Vec2 v) { velocity_ = v; }
    /// Stops the glide at once.
    void StopMovement() { velocity_ = {}; }
    /// True while a pointer drags the content.
    bool isDragging() const { return dragging_; }
    /// Scroll position 0..1 on each axis (0 left or bottom, 1 right or top).
    Vec2 normalizedPosition() const;
    /// Moves the content to a scroll position 0..1 on each axis.
    void SetNormalizedPosition(Vec2 position);
    /// Horizontal scroll position 0..1.
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    /// Moves the content to a horizontal scroll position 0..1.
    void SetHorizontalNormalizedPosition(float x);
    /// Vertical scroll position 0..1.
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    /// Moves the content to a vertical scroll position 0..1.
    void SetVerticalNormalizedPosition(float y);
    /// Moves the content the least way (and stops its glide) that shows all of item, an
    /// element inside it (the top or left of an item larger than the view); false when the
    /// item was in view already or lies outside the content.
    bool ScrollIntoView(const RectTransform& item);

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Bounds {
        Vec2 min;
        Vec2 max;
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    const RectTransform* View() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedAxis(float value, int axis);
    void Glide(float dt);
    void UpdatePrevData();

    Vec2 velocity_;
    bool dragging_ = false;
    int dragPointer_ = -1;
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
    Vec2 prevPosition_;
    Bounds prevView_;
    Bounds prevContent_;
};

}  // namespace engine
