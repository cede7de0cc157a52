// Plain value types of the user-interface toolkit: a layout rectangle in canvas units and the
// nine alignment positions used by texts and layout groups. Depends on core/Math.h only.
#pragma once

#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned rectangle in canvas units (y up): corner (x, y) is the lower left.
struct Rect {
    float x = 0;       ///< left edge
    float y = 0;       ///< bottom edge
    float width = 0;   ///< canvas units
    float height = 0;  ///< canvas units

    /// Left edge.
    constexpr float xMin() const { return x; }
    /// Bottom edge.
    constexpr float yMin() const { return y; }
    /// Right edge.
    constexpr float xMax() const { return x + width; }
    /// Top edge.
    constexpr float yMax() const { return y + height; }
    /// Lower-left corner.
    constexpr Vec2 min() const { return {x, y}; }
    /// Upper-right corner.
    constexpr Vec2 max() const { return {x + width, y + height}; }
    /// Width and height.
    constexpr Vec2 size() const { return {width, height}; }
    /// The middle.
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    /// True when p lies inside or on the edge.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    /// Same edges.
    constexpr bool operator==(const Rect&) const = default;
};

/// Where content sits inside a rectangle (texts, layout groups).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// 0 (left), 0.5 (centre) or 1 (right) for an anchor.
constexpr float HorizontalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
/// 1 (top), 0.5 (middle) or 0 (bottom) for an anchor, measured from the bottom.
constexpr float VerticalFraction(TextAnchor a) {
    return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

/// A colour times another, channel by channel.
constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
