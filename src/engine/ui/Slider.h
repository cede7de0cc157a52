// A value between a minimum and a maximum shown by a fill rectangle (and an optional handle),
// set by code (the race's fuel gauge and distance bar) or by pressing and dragging along it.
// onValueChanged is raised for every change of the value, whoever makes it.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// The rectangle stretched from the start to the value (its anchors are set).
    Weak<RectTransform> fillRect;
    /// The rectangle placed at the value (its anchors are set).
    Weak<RectTransform> handleRect;
    /// Which way the value grows.
    Direction direction = Direction::LeftToRight;
    /// True: the value is rounded to whole numbers.
    bool wholeNumbers = false;
    /// Raised with the new value after each change.
    UiEvent<float> onValueChanged;

    /// The smallest value.
    float minValue() const { return min_; }
    /// Sets the smallest value; the value is limited again (raising onValueChanged if it moves).
    void SetMinValue(float v);
    /// The largest value.
    float maxValue() const { return max_; }
    /// Sets the largest value; the value is limited again (raising onValueChanged if it moves).
    void SetMaxValue(float v);
    /// The value, minValue..maxValue.
    float value() const { return value_; }
    /// Sets the value (limited, rounded when wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float v) { Set(v, true); }
    /// Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    /// Sets the value from a fraction 0..1 of the range.
    void SetNormalizedValue(float n);

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
    bool Horizontal() const;
    bool Reversed() const;

    // What the fill and handle show now.
    struct Shown {
        float value = -1;
        bool horizontal = false;
        bool reversed = false;
        const void* fill = nullptr;
        const void* handle = nullptr;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace engine
