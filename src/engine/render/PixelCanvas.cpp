/*
 * Paints shapes by measuring, at each pixel centre, the signed distance to the shape's edge and
 * turning it into coverage. The named fills each build a distance function and a bounding box and
 * pass both to FillShape, which sends covered pixels through Blend. Pixels stay as straight-alpha
 * float colours until ToRgba packs them, so later shapes composite over earlier ones without
 * rounding to bytes in between.
 */
#include "engine/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Clamping first keeps the result within 0..255, so a channel cannot spill into its neighbour when
// ToRgba shifts it; 0.5 becomes 128.
uint32_t ToByte(float channel) {
    return static_cast<uint32_t>(std::lround(Clamp01(channel) * 255.0f));
}

}  // namespace

// Sizes below 1 become 1. pixels_ is sized from the clamped members, so it relies on width_ and
// height_ being declared before it.
PixelCanvas::PixelCanvas(int width, int height, Color fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void PixelCanvas::Blend(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Color& dst = pixels_[Index(x, y)];
    const float a = Clamp01(color.a * coverage);
    if (a <= 0) return;
    // Dividing by the resulting alpha keeps colours straight: half-covered white over a fully
    // transparent pixel stays white with alpha 0.5 instead of turning grey.
    const float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    const auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    dst = {mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA};
}

void PixelCanvas::FillShape(const Shape& shape, Vec2 min, Vec2 max, const Paint& paint) {
    // The box is grown by a pixel for the soft edge, then clipped to the canvas, so shapes may lie
    // partly or wholly outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x)) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p(x + 0.5f, y + 0.5f);
            // Coverage ramps over one pixel across the edge: distance -0.5 gives 1, 0 gives 0.5,
            // and 0.5 gives 0.
            const float coverage = Clamp01(0.5f - shape(p));
            if (coverage > 0) Blend(x, y, paint(p), coverage);
        }
    }
}

void PixelCanvas::FillShape(const Shape& shape, Vec2 min, Vec2 max, Color color) {
    FillShape(shape, min, max, [color](Vec2) { return color; });
}

void PixelCanvas::Tint(const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Color& c = pixels_[Index(x, y)];
            const Color t = paint(Vec2(x + 0.5f, y + 0.5f));
            c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a};
        }
    }
}

void PixelCanvas::FillCircle(Vec2 centre, float radius, Color color) {
    const Vec2 r(radius, radius);
    FillShape([=](Vec2 p) { return CircleDistance(p, centre, radius); }, centre - r, centre + r,
              color);
}

void PixelCanvas::FillEllipse(Vec2 centre, Vec2 radii, Color color) {
    // Scaled circle distance, corrected by the gradient length so the edge stays one pixel soft.
    const auto shape = [=](Vec2 p) {
        const Vec2 q((p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y);
        const float k = q.Length();
        const Vec2 grad(q.x / radii.x, q.y / radii.y);
        const float g = grad.Length();
        // Divides k - 1 by the gradient length of k, which is g / k. With radii 10 and 5, a point
        // 11 right of the centre has k = 1.1 and g = 0.11, giving 1 pixel. At the centre g is 0,
        // so the smaller radius stands in.
        return g > 0 ? (k - 1) * k / g : -std::min(radii.x, radii.y);
    };
    FillShape(shape, centre - radii, centre + radii, color);
}

void PixelCanvas::FillRoundedRect(Vec2 min, Vec2 max, float radius, Color color) {
    FillShape([=](Vec2 p) { return RoundedRectDistance(p, min, max, radius); }, min, max, color);
}

void PixelCanvas::FillRing(Vec2 centre, float inner, float outer, Color color) {
    const Vec2 r(outer, outer);
    // The ring is a band around its middle radius: inner 4 and outer 10 give every point within 3
    // of radius 7.
    const float mid = (inner + outer) / 2, half = (outer - inner) / 2;
    FillShape([=](Vec2 p) { return std::fabs((p - centre).Length() - mid) - half; }, centre - r,
              centre + r, color);
}

void PixelCanvas::StrokeLine(Vec2 a, Vec2 b, float width, Color color) {
    const float h = width / 2;
    const Vec2 min(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h);
    const Vec2 max(std::max(a.x, b.x) + h, std::max(a.y, b.y) + h);
    FillShape([=](Vec2 p) { return CapsuleDistance(p, a, b, h); }, min, max, color);
}

void PixelCanvas::FillPolygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    Vec2 min = points[0], max = points[0];
    for (Vec2 p : points) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    std::vector<Vec2> copy(points.begin(), points.end());
    FillShape([copy](Vec2 p) { return PolygonDistance(p, copy); }, min, max, color);
}

std::vector<uint32_t> PixelCanvas::ToRgba() const {
    std::vector<uint32_t> out(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Color& c = pixels_[i];
        out[i] = (ToByte(c.r) << 24) | (ToByte(c.g) << 16) | (ToByte(c.b) << 8) | ToByte(c.a);
    }
    return out;
}

std::shared_ptr<Texture> PixelCanvas::ToTexture() const {
    return std::make_shared<Texture>(width_, height_, ToRgba());
}

float PixelCanvas::CircleDistance(Vec2 p, Vec2 centre, float radius) {
    return (p - centre).Length() - radius;
}

float PixelCanvas::RoundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius) {
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 half = (max - min) * 0.5f;
    // The radius is limited to half the shorter side, so an oversized one gives fully rounded
    // ends.
    const float r = std::min({radius, half.x, half.y});
    // Symmetry folds the point into one quadrant, measured from the corner arc's centre. For a 20
    // by 10 box at the origin with radius 4, point (22, 5) gives q = (6, -1) and distance 6 - 4 =
    // 2.
    const Vec2 q(std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r);
    const Vec2 outside(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float PixelCanvas::CapsuleDistance(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    // Clamping t to the segment makes the ends round; when a equals b, the shape becomes a disc
    // around a.
    const float t = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
    return (pa - ba * t).Length() - halfWidth;
}

float PixelCanvas::PolygonDistance(Vec2 p, std::span<const Vec2> points) {
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[j], b = points[i];
        best = std::min(best, CapsuleDistance(p, a, b, 0));
        // Counts edges crossed by a ray towards +x; an odd count means inside. The uneven
        // comparison counts a shared corner once and skips level edges, so the division never
        // meets a zero height.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -best : best;
}

}  // namespace engine
