#include "engine/render/PolygonMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(std::span<const Vec2> p) {
    float area = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        area += (p[j].x * p[i].y - p[i].x * p[j].y);
    return area / 2;
}

bool StrictlyInside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    if (p == a || p == b || p == c) return false;
    return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

Color MixColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

bool Before(const MeshVertex& a, const MeshVertex& b) {
    return a.position.x < b.position.x ||
           (a.position.x == b.position.x && a.position.y < b.position.y);
}

// The point where edge p-q meets the line (axis = value). The ends are taken in a fixed
// order, so two triangles sharing the edge get the very same point and leave no crack.
MeshVertex Intersect(MeshVertex p, MeshVertex q, int axis, float value) {
    if (Before(q, p)) std::swap(p, q);
    const float pa = axis == 0 ? p.position.x : p.position.y;
    const float qa = axis == 0 ? q.position.x : q.position.y;
    const float t = (value - pa) / (qa - pa);
    MeshVertex out;
    out.position = {p.position.x + (q.position.x - p.position.x) * t,
                    p.position.y + (q.position.y - p.position.y) * t};
    if (axis == 0)
        out.position.x = value;
    else
        out.position.y = value;
    out.color = MixColor(p.color, q.color, t);
    return out;
}

// Keeps the part of a convex polygon on one side of an axis line (keepAbove: coordinate >= value).
std::vector<MeshVertex> ClipAgainst(const std::vector<MeshVertex>& poly, int axis, float value,
                                    bool keepAbove) {
    std::vector<MeshVertex> out;
    const auto inside = [&](const MeshVertex& v) {
        const float c = axis == 0 ? v.position.x : v.position.y;
        return keepAbove ? c >= value : c <= value;
    };
    for (size_t i = 0; i < poly.size(); ++i) {
        const MeshVertex& cur = poly[i];
        const MeshVertex& next = poly[(i + 1) % poly.size()];
        const bool curIn = inside(cur), nextIn = inside(next);
        if (curIn) out.push_back(cur);
        if (curIn != nextIn) out.push_back(Intersect(cur, next, axis, value));
    }
    return out;
}

}  // namespace

std::vector<int> PolygonMesh::Triangulate(std::span<const Vec2> points) {
    std::vector<int> out;
    const int n = static_cast<int>(points.size());
    if (n < 3) return out;
    std::vector<int> ring(n);
    for (int i = 0; i < n; ++i) ring[i] = i;
    if (SignedArea(points) < 0) std::reverse(ring.begin(), ring.end());

    int guard = 2 * n * n;  // a self-crossing outline must not loop forever
    size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        const size_t count = ring.size();
        const int a = ring[(i + count - 1) % count], b = ring[i % count], c = ring[(i + 1) % count];
        const float turn = Cross(points[a], points[b], points[c]);
        bool ear = turn > 0;
        if (turn == 0) {
            // A corner on a straight line (or a spike) carries no area: drop it.
            ring.erase(ring.begin() + static_cast<ptrdiff_t>(i % count));
            continue;
        }
        for (size_t k = 0; ear && k < count; ++k) {
            const int p = ring[k];
            if (p != a && p != b && p != c &&
                StrictlyInside(points[p], points[a], points[b], points[c]))
                ear = false;
        }
        if (ear) {
            out.insert(out.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<ptrdiff_t>(i % count));
            guard = 2 * n * n;
        } else {
            i = (i + 1) % count;
        }
    }
    if (ring.size() == 3 && Cross(points[ring[0]], points[ring[1]], points[ring[2]]) != 0)
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

void PolygonMesh::Build(std::span<const Vec2> points, std::span<const Color> colors,
                        std::optional<Vec2> tile) {
    vertices_.clear();
    indices_.clear();
    min_ = max_ = points.empty() ? Vec2() : points[0];
    for (Vec2 p : points) {
        min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
        max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
    }
    const std::vector<int> triangles = Triangulate(points);
    const auto corner = [&](int i) {
        const Color c = i < static_cast<int>(colors.size()) ? colors[i] : Color{1, 1, 1, 1};
        return MeshVertex{points[i], c, {0, 0}};
    };
    const bool tiled = tile && tile->x > 0 && tile->y > 0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const MeshVertex a = corner(triangles[t]), b = corner(triangles[t + 1]),
                         c = corner(triangles[t + 2]);
        if (tiled) {
            AddTiled(a, b, c, *tile);
        } else {
            AddTriangle(a, b, c);
        }
    }
}

void PolygonMesh::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void PolygonMesh::AddTiled(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                           Vec2 tile) {
    const float minX = std::min({a.position.x, b.position.x, c.position.x});
    const float maxX = std::max({a.position.x, b.position.x, c.position.x});
    const float minY = std::min({a.position.y, b.position.y, c.position.y});
    const float maxY = std::max({a.position.y, b.position.y, c.position.y});
    const int i0 = static_cast<int>(std::floor(minX / tile.x)),
              i1 = static_cast<int>(std::floor(maxX / tile.x));
    const int j0 = static_cast<int>(std::floor(minY / tile.y)),
              j1 = static_cast<int>(std::floor(maxY / tile.y));
    for (int i = i0; i <= i1; ++i) {
        const float x0 = i * tile.x, x1 = (i + 1) * tile.x;
        std::vector<MeshVertex> column = ClipAgainst({a, b, c}, 0, x0, true);
        column = ClipAgainst(column, 0, x1, false);
        if (column.size() < 3) continue;
        for (int j = j0; j <= j1; ++j) {
            const float y0 = j * tile.y, y1 = (j + 1) * tile.y;
            std::vector<MeshVertex> cell = ClipAgainst(column, 1, y0, true);
            cell = ClipAgainst(cell, 1, y1, false);
            if (cell.size() < 3) continue;
            // Texture rows run top to bottom, world y runs up.
            for (MeshVertex& v : cell)
                v.uv = {Clamp01((v.position.x - x0) / tile.x),
                        Clamp01((y1 - v.position.y) / tile.y)};
            for (size_t k = 1; k + 1 < cell.size(); ++k) AddTriangle(cell[0], cell[k], cell[k + 1]);
        }
    }
}

}  // namespace engine
