// One entry of a snapping carousel (a car or a stage): its picture, the lock cover shown while
// it is locked, the price label whose number is its price, its id, and the scale it eases to
// (the focused entry stands a little taller than the others).
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class OrvBaseScrollItem : public engine::Component {
  public:
    /// How fast the entry's scale moves towards its target, per second and per component.
    static constexpr float kScaleSpeed = 5;

    /// The entry's picture.
    engine::Weak<engine::Image> img;
    /// The lock overlay, shown while the car or stage is locked.
    engine::Weak<engine::GameObject> coverLock;
    /// The price label; its text is the price.
    engine::Weak<engine::Text> lblPrice;
    /// The car id or stage id of this entry.
    int id = 0;
    /// Whether this entry is the focused one.
    bool isFocus = false;
    /// The scale the entry grows or shrinks to.
    engine::Vec3 scaleTarget{1, 1, 1};
    /// The entry's scale now.
    engine::Vec3 currentScale{1, 1, 1};
    /// The entry's layout rectangle (taken from its own object when the scale is first set).
    engine::Weak<engine::RectTransform> rect;

    /// The whole number of coins written in the price label; none (logged once) when the label
    /// holds anything else, so a broken template never makes an entry free.
    std::optional<int> Price() const;
    /// Shows or hides the lock cover; runs each time the entry is enabled.
    virtual void CheckUnlock() {}
    /// Sets the scale at once (current and target).
    void SetScaleWithoutAnim(engine::Vec3 scale);
    /// Focuses or unfocuses the entry; its scale eases to 1.2 or 1.
    void SetFocus(bool focus);

    void OnEnable() override;
    void LateUpdate() override;

  private:
    engine::RectTransform* Rect();
    mutable bool priceReported_ = false;
};
