/*
 * Builds a strip of quads along an outline, opaque side on the shape's edge and transparent side
 * pushed outwards. Each point gives an inner and an outer vertex, and neighbouring points share
 * theirs, so the band has no gaps at corners. For a closed outline, OutsideOf supplies the sign
 * that AppendEdgeFringe expects.
 */
#include "engine/render/EdgeFringe.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kWidth = 1.0f;       // pixels
constexpr float kMiterLimit = 2.0f;  // longest corner offset, in widths

Vec2 EdgeNormal(Vec2 a, Vec2 b, float sign) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A zero-length edge, from a repeated point, gives a zero normal instead of a division by
    // zero.
    return length > 0 ? Vec2{-sign * d.y / length, sign * d.x / length} : Vec2{0, 0};
}

// The corner's offset: along the mean of its edges' normals, long enough that both edges get
// a full width (up to the miter limit, so sharp spikes do not throw long needles).
Vec2 CornerOffset(Vec2 before, Vec2 after) {
    const Vec2 sum = before + after;
    const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y);
    // Opposite normals cancel out where an edge folds back on itself; the next edge's normal then
    // stands in for the mean.
    if (length < 1e-4f) return after * kWidth;
    // At a right-angled corner the sum is 1.414 long, so the offset is 2 / 1.414 = 1.414 pixels,
    // which leaves one full pixel across each edge.
    const float scale = std::min(2.0f / length, kMiterLimit) / length * kWidth;
    return sum * scale;
}

}  // namespace

float OutsideOf(std::span<const Vec2> points) {
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum is twice the signed area. With y down, the square (0,0), (1,0), (1,1), (0,1) gives
    // +2 and runs clockwise on screen, so its outside is on the left: -1.
    return area > 0 ? -1.0f : 1.0f;
}

void AppendEdgeFringe(std::span<const Vec2> points, std::span<const Color> colors, bool closed,
                      float outwardSign, std::vector<Vertex>& vertices, std::vector<int>& indices) {
    const size_t n = points.size();
    if (n < 2) return;
    const size_t edges = closed ? n : n - 1;
    const auto normal = [&](size_t i) {
        return EdgeNormal(points[i], points[(i + 1) % n], outwardSign);
    };
    const int base = static_cast<int>(vertices.size());
    for (size_t i = 0; i < n; ++i) {
        const bool hasBefore = closed || i > 0, hasAfter = closed || i + 1 < n;
        // The ends of an open line have one edge only, so its normal serves for both sides; the
        // check for two points above keeps i - 1 valid here.
        const Vec2 after = hasAfter ? normal(i) : normal(i - 1);
        const Vec2 before = hasBefore ? normal((i + n - 1) % n) : after;
        const Color inner = i < colors.size() ? colors[i] : Color{1, 1, 1, 1};
        Color outer = inner;
        outer.a = 0;
        vertices.push_back({points[i], inner, {0, 0}});
        vertices.push_back({points[i] + CornerOffset(before, after), outer, {0, 0}});
    }
    for (size_t i = 0; i < edges; ++i) {
        // Inner vertices sit at even offsets from base and outer ones at the odd offset after it.
        // A closed triangle thus appends 6 vertices and 18 indices.
        const int a = base + static_cast<int>(2 * i),
                  b = base + static_cast<int>(2 * ((i + 1) % n));
        indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
}

}  // namespace engine
