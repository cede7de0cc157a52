// Small value types and helpers shared by every engine module: vectors, colours, boxes, Lerp
// and angle arithmetic in degrees. Depends on nothing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;  ///< multiply degrees by this for radians
inline constexpr float kRadToDeg = 180.0f / kPi;  ///< multiply radians by this for degrees

/// A 2D vector (metres in the world, pixels on a canvas).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    /// Length of the vector.
    float Length() const { return std::sqrt(x * x + y * y); }
};

/// A 3D vector; the world is 2D, z is only depth and ordering.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: a 2D point is a 3D point at depth 0
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
};

/// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// A colour from 0..255 channels.
    static constexpr Color Rgb(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

/// Clamps t to 0..1.
inline float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

/// a + (b - a) * t with t limited to 0..1.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

/// a + (b - a) * t with t unlimited.
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

/// Component-wise Lerp with t limited to 0..1.
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}

/// Component-wise Lerp of two colours (alpha too) with t limited to 0..1.
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

/// Component-wise LerpUnclamped of two colours (alpha too), for loops over every pixel.
inline Color LerpUnclamped(Color a, Color b, float t) {
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

/// c mixed toward opaque black by t (0..1): a shade of c.
inline Color Darker(Color c, float t) {
    return Lerp(c, Color{0, 0, 0, 1}, t);
}

/// c mixed toward opaque white by t (0..1): a light of c.
inline Color Lighter(Color c, float t) {
    return Lerp(c, Color{1, 1, 1, 1}, t);
}

/// Wraps an angle in degrees into 0..360.
inline float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

/// The shortest signed difference from angle a to angle b, in degrees (-180..180).
inline float DeltaAngle(float a, float b) {
    float d = Repeat360(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

/// An axis-aligned box: its corners with the smallest and the largest coordinates.
struct Box2 {
    Vec2 min, max;
};

/// The smallest box holding every point (an empty box at the origin when there is none).
inline Box2 BoundsOf(std::span<const Vec2> points) {
    if (points.empty()) return {};
    Box2 b{points.front(), points.front()};
    for (Vec2 p : points) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

}  // namespace engine
