// The layout rectangle of a user-interface element, computed from its parent's rectangle:
// anchors (fractions of the parent), a pivot (fraction of itself), the anchored position (pivot
// relative to the anchors) and the size delta (size beyond the anchors' span). Canvas units,
// y up. The object's Transform carries the result: its local position follows the anchored
// position, and a direct write of the local position (a tween) moves the anchored position
// with it. Local scale and rotation scale and turn the element when it is drawn.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    /// The object's rectangle, added when it has none.
    static RectTransform* Of(GameObject* object);

    /// Lower-left anchor as a fraction of the parent rectangle (0..1).
    Vec2 anchorMin{0.5f, 0.5f};
    /// Upper-right anchor as a fraction of the parent rectangle (0..1).
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point the element is placed by and scales about, as a fraction of itself (0..1).
    Vec2 pivot{0.5f, 0.5f};
    /// Size beyond the span of the anchors, canvas units (the size itself when anchors meet).
    Vec2 sizeDelta{100, 100};

    /// Pivot position relative to the anchor reference point, canvas units.
    Vec2 anchoredPosition() const;
    /// Moves the element so its pivot sits at p from the anchor reference point.
    void SetAnchoredPosition(Vec2 p);
    /// Lower-left corner relative to the lower-left anchor, canvas units.
    Vec2 offsetMin() const;
    /// Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(Vec2 offset);
    /// Upper-right corner relative to the upper-right anchor, canvas units.
    Vec2 offsetMax() const;
    /// Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(Vec2 offset);
    /// Sets both anchors.
    void SetAnchors(Vec2 min, Vec2 max);
    /// Fills the parent: anchors 0..1, no offsets.
    void Stretch();
    /// Sets the size along one axis, keeping the anchors (sizeDelta changes).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in the element's own space (its pivot at the origin), canvas units.
    Rect rect() const;
    /// Width and height, canvas units.
    Vec2 size() const { return rect().size(); }
    /// Corners in canvas world space (screen pixels, y up): lower left, upper left, upper right,
    /// lower right.
    std::array<Vec2, 4> GetWorldCorners() const;
    /// The same corners in screen pixels (origin top left, y down).
    std::array<Vec2, 4> GetScreenCorners() const;
    /// The centre of the rectangle in screen pixels (origin top left, y down).
    Vec2 ScreenCenter() const;
    /// A screen point (pixels, y down) in the element's own space; false when it cannot be mapped.
    bool ScreenToLocalPoint(Vec2 screen, Vec2& local) const;
    /// True when the screen point (pixels, y down) lies inside the rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;
    /// The canvas that draws this element, or null when it is under none.
    Canvas* canvas() const;

    /// Brings this element and its parents up to date; returns the element's rectangle.
    Rect Sync() const;
    /// Brings this element up to date inside a parent rectangle already up to date.
    Rect SyncInParent(const Rect& parentRect) const;

    void Awake() override;

  private:
    Canvas* OwnRootCanvas() const;

    mutable Canvas* ownCanvas_ = nullptr;  // the object's canvas, found at ownCanvasVersion_
    mutable size_t ownCanvasVersion_ = 0;
    mutable bool ownCanvasFound_ = false;
    mutable Vec2 anchored_{};      // the anchored position
    mutable Vec2 appliedLocal_{};  // the local x, y last written to the transform
    mutable Vec2 appliedRef_{};    // the anchor reference point used for that write
    mutable const GameObject* syncedParent_ = nullptr;  // the parent of that write
};

}  // namespace engine
