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
    out.color = LerpUnclamped(p.color, q.color, t);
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
    if (tile && tile->x > 0 && tile->y > 0) {
        BuildTiled(points, colors, *tile);
        return;
    }
    const std::vector<int> triangles = Triangulate(points);
    const auto corner = [&](int i) {
        const Color c = i < static_cast<int>(colors.size()) ? colors[i] : Color{1, 1, 1, 1};
        return MeshVertex{points[i], c, {0, 0}};
    };
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        AddTriangle(corner(triangles[t]), corner(triangles[t + 1]), corner(triangles[t + 2]));
}

// The polygon is cut into upright strips at its corners and at the texture's columns. No
// corner lies inside a strip, so the edges that cross it do not cross each other there, and
// the inside runs between the first and second of them (by height), the third and fourth, and
// so on: each run is a four-cornered piece, cut again at the texture's rows. Whole tile cells
// of one colour in neighbouring strips are joined, so the ground under a hill is a few large
// triangles, not hundreds of slivers (cheaper to fill, a row at a time). Every cut is upright
// or level, so pieces meeting at a cut need no shared corners to leave no crack.
void PolygonMesh::BuildTiled(std::span<const Vec2> points, std::span<const Color> colors,
                             Vec2 tile) {
    const size_t n = points.size();
    if (n < 3) return;
    const auto corner = [&](size_t i) {
        const Color c = i < colors.size() ? colors[i] : Color{1, 1, 1, 1};
        return MeshVertex{points[i], c, {0, 0}};
    };
    std::vector<float> cuts;
    for (Vec2 p : points) cuts.push_back(p.x);
    for (int i = static_cast<int>(std::floor(min_.x / tile.x)) + 1; i * tile.x < max_.x; ++i)
        cuts.push_back(static_cast<float>(i) * tile.x);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    // A whole tile cell waiting to be joined with the next strip's.
    struct Cell {
        int column = 0, row = 0;
        float x0 = 0, x1 = 0;
        Color color;
        bool open = false;
    };
    std::vector<Cell> open;
    const auto close = [&](Cell& c) {
        if (!c.open) return;
        c.open = false;
        const float y0 = static_cast<float>(c.row) * tile.y, y1 = y0 + tile.y;
        std::vector<MeshVertex> quad = {{{c.x0, y0}, c.color, {}},
                                        {{c.x1, y0}, c.color, {}},
                                        {{c.x1, y1}, c.color, {}},
                                        {{c.x0, y1}, c.color, {}}};
        AddCellPiece(quad, c.column, c.row, tile);
    };

    struct Crossing {
        MeshVertex left, right;
        float middle;
    };
    std::vector<Crossing> crossings;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const float xa = cuts[k], xb = cuts[k + 1];
        const int column = static_cast<int>(std::floor((xa + xb) / 2 / tile.x));
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            const MeshVertex p = corner(i), q = corner((i + 1) % n);
            if (std::min(p.position.x, q.position.x) > xa ||
                std::max(p.position.x, q.position.x) < xb)
                continue;
            const MeshVertex l = Intersect(p, q, 0, xa), r = Intersect(p, q, 0, xb);
            crossings.push_back({l, r, (l.position.y + r.position.y) / 2});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.middle < b.middle; });
        std::vector<Cell> joined;
        for (size_t e = 0; e + 1 < crossings.size(); e += 2) {
            const Crossing &low = crossings[e], &high = crossings[e + 1];
            const std::vector<MeshVertex> piece = {low.left, low.right, high.right, high.left};
            const float bottom = std::min(low.left.position.y, low.right.position.y);
            const float top = std::max(high.left.position.y, high.right.position.y);
            for (int row = static_cast<int>(std::floor(bottom / tile.y));
                 static_cast<float>(row) * tile.y < top; ++row) {
                const float y0 = static_cast<float>(row) * tile.y, y1 = y0 + tile.y;
                const bool whole = low.left.position.y <= y0 && low.right.position.y <= y0 &&
                                   high.left.position.y >= y1 && high.right.position.y >= y1;
                const Color c = low.left.color;
                const auto same = [&](const Color& o) {
                    return o.r == c.r && o.g == c.g && o.b == c.b && o.a == c.a;
                };
                if (whole && same(low.right.color) && same(high.left.color) &&
                    same(high.right.color)) {
                    // Carried on from the strip before, or started here.
                    auto it = std::find_if(open.begin(), open.end(), [&](const Cell& o) {
                        return o.open && o.column == column && o.row == row && o.x1 == xa &&
                               same(o.color);
                    });
                    if (it != open.end()) {
                        it->x1 = xb;
                        joined.push_back(*it);
                        it->open = false;
                    } else {
                        joined.push_back({column, row, xa, xb, c, true});
                    }
                    continue;
                }
                std::vector<MeshVertex> cell = ClipAgainst(piece, 1, y0, true);
                cell = ClipAgainst(cell, 1, y1, false);
                if (cell.size() >= 3) AddCellPiece(cell, column, row, tile);
            }
        }
        // Cells the strip did not carry on are finished.
        for (Cell& c : open) close(c);
        open = std::move(joined);
    }
    for (Cell& c : open) close(c);
}

// A convex piece inside tile cell (column, row): texture coordinates, then a fan.
void PolygonMesh::AddCellPiece(std::vector<MeshVertex>& cell, int column, int row, Vec2 tile) {
    const float x0 = static_cast<float>(column) * tile.x;
    const float y1 = static_cast<float>(row + 1) * tile.y;
    // Texture rows run top to bottom, world y runs up.
    for (MeshVertex& v : cell)
        v.uv = {Clamp01((v.position.x - x0) / tile.x), Clamp01((y1 - v.position.y) / tile.y)};
    for (size_t k = 1; k + 1 < cell.size(); ++k) AddTriangle(cell[0], cell[k], cell[k + 1]);
}

void PolygonMesh::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

}  // namespace engine
