#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/PixelBlend.h"

namespace engine {

namespace {

using pixel::Scale;
using pixel::TintFactors;
using pixel::Widen;

constexpr int kSubpixels = 16;         // fixed-point steps per pixel
constexpr float kMaxCoordinate = 4e6;  // pixels; triangles reaching further are dropped
constexpr double kFixedOne = 65536.0;  // interpolants step in 16.16 fixed point

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

// The nearest subpixel step (inline, unlike llround).
int64_t ToSubpixels(float pixels) {
    const float v = pixels * kSubpixels + 0.5f;
    const auto t = static_cast<int64_t>(v);
    return t > v ? t - 1 : t;
}

struct Rgba8 {
    int r, g, b, a;
    bool operator==(const Rgba8&) const = default;
};

// Rounded half away from zero, as std::lround does, without the library call: the float is
// exact in a double, and so is the half added to it. Not a number gives 0, as before.
int ToByte(float channel) {
    const float v = Clamp01(channel) * 255.0f;
    return v > 0 ? static_cast<int>(static_cast<double>(v) + 0.5) : 0;
}

Rgba8 ToRgba8(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

uint32_t Pack(int r, int g, int b) {
    return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

// Interpolants stay well inside int32; clamping only guards slivers with huge gradients.
int32_t ToFixed(double value) {
    return static_cast<int32_t>(std::clamp(value * kFixedOne, -1073741824.0, 1073741824.0));
}

// Colour interpolants carry a +0.5 rounding bias, so they never dip below zero.
inline uint32_t Channel(int32_t fixed) {
    return std::min(static_cast<uint32_t>(fixed) >> 16, 255u);
}

enum Attribute { kRed, kGreen, kBlue, kAlpha, kU, kV, kAttributes };

}  // namespace

struct Rasterizer::Setup {
    int64_t stepX[3];  // change of each edge function per pixel to the right
    int64_t rowA[3];   // edge function at pixel centre x = 0 is rowA*y + rowB
    int64_t rowB[3];
    int64_t vertexY[3];  // the corners' heights, subpixels (edge i starts at corner i)
    int firstRow = 0;
    int lastRow = -1;
    double base[kAttributes];  // plane of each interpolant at (0, 0)
    double ddx[kAttributes];
    double ddy[kAttributes];
    Rgba8 flat;
    const RasterTexture* texture = nullptr;
    double width = 0;                     // of the triangle's bounds, pixels
    double minPixelX = 0, maxPixelX = 0;  // the bounds' sides, pixels
};

// Walks one side of a triangle down the rows with integers only: the first pixel right of a
// left edge, or the last pixel left of a right edge, found once by division and then carried
// row by row with a remainder, as a line is drawn. Left and right edges step the same way,
// with the signs of their steps turned, so a row costs no branch on the kind of edge.
struct Rasterizer::EdgeWalk {
    int64_t x = 0;        // the bounding pixel on the current row
    int64_t rest = 0;     // remainder of the exact division, 0 <= rest < divisor
    int64_t divisor = 1;  // (a bound that never moves keeps rest 0 below it)
    int64_t whole = 0;    // change of x per row, and once more when the remainder runs over
    int64_t carry = 0;
    int64_t part = 0;  // change of the remainder per row

    /// A bound that holds on every row (for a side with one edge).
    static EdgeWalk Fixed(int64_t x) {
        EdgeWalk w;
        w.x = x;
        return w;
    }
    /// Edge i (not horizontal) on row.
    static EdgeWalk Of(const Setup& s, int i, int row) {
        EdgeWalk w;
        const int64_t e = s.rowA[i] * row + s.rowB[i];
        const int64_t step = s.stepX[i];
        w.divisor = step > 0 ? step : -step;
        const int64_t whole = FloorDiv(s.rowA[i], w.divisor);
        w.part = s.rowA[i] - whole * w.divisor;
        if (step > 0) {  // a left edge: the first x with e + step * x >= 0
            w.x = CeilDiv(-e, w.divisor);
            w.rest = w.x * w.divisor + e;
            w.whole = -whole;
            w.carry = -1;
        } else {  // a right edge: the last x with e + step * x >= 0
            w.x = FloorDiv(e, w.divisor);
            w.rest = e - w.x * w.divisor;
            w.whole = whole;
            w.carry = 1;
        }
        return w;
    }
    void Next() {
        x += whole;
        rest += part;
        if (rest >= divisor) x += carry, rest -= divisor;
    }
};

void Rasterizer::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * height_, 0xFF000000u);
    spanTexels_.assign(static_cast<size_t>(width_), 0);
    clip_ = {0, 0, width_, height_};
}

void Rasterizer::Clear(Color color) {
    const Rgba8 c = ToRgba8(color);
    pixel::FillSpan(pixels_.data(), static_cast<int>(pixels_.size()), Pack(c.r, c.g, c.b));
}

void Rasterizer::SetClip(std::optional<PixelRect> clip) {
    PixelRect all{0, 0, width_, height_};
    if (!clip) {
        clip_ = all;
        return;
    }
    const int x0 = std::clamp(clip->x, 0, width_);
    const int y0 = std::clamp(clip->y, 0, height_);
    const int x1 = std::clamp(clip->x + std::max(clip->w, 0), 0, width_);
    const int y1 = std::clamp(clip->y + std::max(clip->h, 0), 0, height_);
    clip_ = {x0, y0, x1 - x0, y1 - y0};
}

void Rasterizer::DrawTriangles(const RasterTexture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
    const int count = static_cast<int>(vertices.size());
    if (indices.empty()) {
        for (int i = 0; i + 2 < count; i += 3)
            DrawTriangle(texture, vertices[i], vertices[i + 1], vertices[i + 2]);
        return;
    }
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        DrawTriangle(texture, vertices[a], vertices[b], vertices[c]);
    }
}

void Rasterizer::DrawTriangle(const RasterTexture* texture, const Vertex& va, const Vertex& vb,
                              const Vertex& vc) {
    const Vertex* v[3] = {&va, &vb, &vc};
    for (const Vertex* p : v)
        if (!(std::fabs(p->position.x) < kMaxCoordinate &&
              std::fabs(p->position.y) < kMaxCoordinate))
            return;
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = ToSubpixels(v[i]->position.x);
        Y[i] = ToSubpixels(v[i]->position.y);
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }

    const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    Setup s;
    s.firstRow = static_cast<int>(std::max<int64_t>(clip_.y, FloorDiv(minY, kSubpixels)));
    s.lastRow =
        static_cast<int>(std::min<int64_t>(clip_.y + clip_.h - 1, FloorDiv(maxY, kSubpixels)));
    if (s.firstRow > s.lastRow) return;
    if (FloorDiv(maxX, kSubpixels) < clip_.x || FloorDiv(minX, kSubpixels) >= clip_.x + clip_.w)
        return;

    for (int i = 0; i < 3; ++i) s.vertexY[i] = Y[i];
    // Edge i runs from vertex i to vertex i+1; inside is where every edge function is >= 0,
    // and a pixel centre exactly on an edge belongs to it only for top and left edges.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
        const bool topLeft = (dy == 0 && dx > 0) || dy < 0;
        const int64_t bias = topLeft ? 0 : -1;
        // E(P) = -dy * Px + dx * Py + (dy * Xi - dx * Yi), with P = pixel centre in subpixels.
        s.stepX[i] = -dy * kSubpixels;
        s.rowA[i] = dx * kSubpixels;
        s.rowB[i] = -dy * (kSubpixels / 2) + dx * (kSubpixels / 2) + (dy * X[i] - dx * Y[i]) + bias;
    }

    // Interpolant planes from the snapped positions, in pixels.
    const double x0 = X[0] / double(kSubpixels), y0 = Y[0] / double(kSubpixels);
    const double x1 = X[1] / double(kSubpixels) - x0, y1 = Y[1] / double(kSubpixels) - y0;
    const double x2 = X[2] / double(kSubpixels) - x0, y2 = Y[2] / double(kSubpixels) - y0;
    const double det = x1 * y2 - x2 * y1;
    const Rgba8 c[3] = {ToRgba8(v[0]->color), ToRgba8(v[1]->color), ToRgba8(v[2]->color)};
    const bool flatColour = c[0] == c[1] && c[1] == c[2];
    const double tw = texture ? texture->width : 0, th = texture ? texture->height : 0;
    // Only the planes a fill reads: colour when it varies, texture coordinates when textured.
    for (int k = 0; k < kAttributes; ++k) {
        s.base[k] = s.ddx[k] = s.ddy[k] = 0;
        if ((k <= kAlpha && flatColour) || (k >= kU && !texture)) continue;
        double f[3];
        for (int i = 0; i < 3; ++i) {
            switch (k) {
                case kRed:
                    f[i] = Clamp01(v[i]->color.r) * 255.0;
                    break;
                case kGreen:
                    f[i] = Clamp01(v[i]->color.g) * 255.0;
                    break;
                case kBlue:
                    f[i] = Clamp01(v[i]->color.b) * 255.0;
                    break;
                case kAlpha:
                    f[i] = Clamp01(v[i]->color.a) * 255.0;
                    break;
                case kU:
                    f[i] = v[i]->uv.x * tw;
                    break;
                default:
                    f[i] = v[i]->uv.y * th;
                    break;
            }
        }
        const double f1 = f[1] - f[0], f2 = f[2] - f[0];
        s.ddx[k] = (f1 * y2 - f2 * y1) / det;
        s.ddy[k] = (f2 * x1 - f1 * x2) / det;
        s.base[k] = f[0] - s.ddx[k] * x0 - s.ddy[k] * y0;
    }
    s.flat = c[0];
    s.texture = texture;
    s.width = static_cast<double>(maxX - minX) / kSubpixels + 1;
    s.minPixelX = static_cast<double>(minX) / kSubpixels;
    s.maxPixelX = static_cast<double>(maxX) / kSubpixels;

    const bool translucent = c[0].a < 255 || c[1].a < 255 || c[2].a < 255;
    Shading shading = Shading::kFlat;
    if (!flatColour) {
        // Colours that change by less than a step across the triangle's width (a sky or a
        // band shaded by height) are filled a row at a time.
        double across = 0;
        for (int k = kRed; k <= kAlpha; ++k) across = std::max(across, std::fabs(s.ddx[k]));
        shading = across * s.width < 1.0 ? Shading::kRows : Shading::kSmooth;
    }
    if (!texture) {
        switch (shading) {
            case Shading::kFlat:
                translucent ? Fill<false, Shading::kFlat, false, true>(s)
                            : Fill<false, Shading::kFlat, false, false>(s);
                break;
            case Shading::kRows:
                translucent ? Fill<false, Shading::kRows, false, true>(s)
                            : Fill<false, Shading::kRows, false, false>(s);
                break;
            case Shading::kSmooth:
                translucent ? Fill<false, Shading::kSmooth, false, true>(s)
                            : Fill<false, Shading::kSmooth, false, false>(s);
                break;
        }
        return;
    }
    const bool blend = translucent || !texture->opaque;
    if (shading != Shading::kFlat) {
        blend ? Fill<true, Shading::kSmooth, true, true>(s)
              : Fill<true, Shading::kSmooth, true, false>(s);
    } else if (!(c[0] == Rgba8{255, 255, 255, 255})) {
        blend ? Fill<true, Shading::kFlat, true, true>(s)
              : Fill<true, Shading::kFlat, true, false>(s);
    } else {
        blend ? Fill<true, Shading::kFlat, false, true>(s)
              : Fill<true, Shading::kFlat, false, false>(s);
    }
}

template <bool kTextured, Rasterizer::Shading kShading, bool kModulate, bool kBlend>
void Rasterizer::Fill(const Setup& s) {
    // Locals throughout: stores to the buffer could otherwise alias the members.
    const int clipLeft = clip_.x, clipRight = clip_.x + clip_.w - 1;
    uint32_t* const pixels = pixels_.data();
    uint32_t* const spanTexels = spanTexels_.data();
    const size_t stride = static_cast<size_t>(width_);
    int32_t step[kAttributes] = {};
    for (int k = 0; k < kAttributes; ++k) step[k] = ToFixed(s.ddx[k]);
    const RasterTexture* tex = s.texture;
    const int texRight = kTextured ? tex->width - 1 : 0;
    const int texBottom = kTextured ? tex->height - 1 : 0;
    const bool steadyRows = kTextured && std::fabs(s.ddx[kV]) * s.width < 0.5;
    const uint32_t* texels = kTextured ? tex->argb.data() : nullptr;
    const int texWidth = kTextured ? tex->width : 0;
    // The flat colour, straight and premultiplied, and as tint multipliers.
    uint32_t rgb = Pack(s.flat.r, s.flat.g, s.flat.b) & 0xFFFFFFu;
    uint32_t alpha = static_cast<uint32_t>(s.flat.a);
    uint32_t premultiplied = Scale(rgb, Widen(alpha));
    TintFactors tint = TintFactors::From(s.flat.r, s.flat.g, s.flat.b, s.flat.a);

    // A horizontal edge bounds the rows, not the row ends: e = rowA * y + rowB >= 0.
    int first = s.firstRow, last = s.lastRow;
    for (int i = 0; i < 3; ++i) {
        if (s.stepX[i] != 0) continue;
        if (s.rowA[i] > 0) {
            first = static_cast<int>(std::max<int64_t>(first, CeilDiv(-s.rowB[i], s.rowA[i])));
        } else {
            last = static_cast<int>(std::min<int64_t>(last, FloorDiv(s.rowB[i], -s.rowA[i])));
        }
    }
    if (first > last) return;

    // Row-shaded fills carry their colour down the rows, taken at the triangle's middle column
    // and stepping on every row from the first in the clip, drawn or not, or a gradient that
    // runs off the screen's side comes out shifted.
    int32_t rowColour[4] = {}, rowStep[4] = {};
    if constexpr (kShading == Shading::kRows && !kTextured) {
        const double midX = (s.minPixelX + s.maxPixelX) / 2.0;
        const auto skipped = static_cast<uint32_t>(first - s.firstRow);
        for (int k = kRed; k <= kAlpha; ++k) {
            rowColour[k] =
                ToFixed(s.base[k] + s.ddx[k] * midX + s.ddy[k] * (s.firstRow + 0.5) + 0.5);
            rowStep[k] = ToFixed(s.ddy[k]);
            rowColour[k] = static_cast<int32_t>(static_cast<uint32_t>(rowColour[k]) +
                                                static_cast<uint32_t>(rowStep[k]) * skipped);
        }
    }
    // Rows down to the middle corner are bounded by the two edges from the top corner, rows
    // below it by the two to the bottom one: the third edge's line meets the triangle only at
    // the middle corner, so every pixel centre the other two let in is strictly inside it (one
    // step at least, more than its top-left bias takes away). On the row through the corner
    // both edges of that side cross at the corner with the same bias, so either bounds it. A
    // triangle with a horizontal edge has one edge a side.
    const int64_t* Y = s.vertexY;
    int middle = -1;
    for (int i = 0; i < 3; ++i) {
        const int64_t a = Y[(i + 1) % 3], b = Y[(i + 2) % 3];
        if ((a < Y[i] && Y[i] < b) || (b < Y[i] && Y[i] < a)) middle = i;
    }
    int upper = -1, lower = -1, longEdge = -1;
    int64_t switchRow = INT64_MAX;
    if (middle < 0) {
        // A horizontal edge (its rows were limited above): one edge left, one right.
        for (int i = 0; i < 3; ++i) {
            if (s.stepX[i] > 0) upper = lower = i;
            if (s.stepX[i] < 0) longEdge = i;
        }
    } else {
        // Edge middle - 1 ends at the middle corner, edge middle starts there; the third is long.
        const int into = (middle + 2) % 3, outOf = middle;
        const bool intoFromTop = Y[into] < Y[(middle + 1) % 3];
        upper = intoFromTop ? into : outOf;
        lower = intoFromTop ? outOf : into;
        longEdge = (middle + 1) % 3;
        // The first row whose centre (16 y + 8 subpixels) is below the corner.
        switchRow = FloorDiv(Y[middle] - kSubpixels / 2, kSubpixels) + 1;
    }
    const bool sideIsLeft = s.stepX[upper] > 0;
    EdgeWalk side = EdgeWalk::Of(s, first < switchRow ? upper : lower, first);
    EdgeWalk along = EdgeWalk::Of(s, longEdge, first);
    for (int y = first; y <= last; ++y) {
        if (y == switchRow && y != first) side = EdgeWalk::Of(s, lower, y);
        const int64_t left = std::max<int64_t>(clipLeft, sideIsLeft ? side.x : along.x);
        const int64_t right = std::min<int64_t>(clipRight, sideIsLeft ? along.x : side.x);
        side.Next(), along.Next();
        int32_t rowStart[4] = {rowColour[0], rowColour[1], rowColour[2], rowColour[3]};
        if constexpr (kShading == Shading::kRows && !kTextured)
            for (int k = 0; k < 4; ++k) rowColour[k] += rowStep[k];
        if (left > right) continue;
        uint32_t* out = pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(left);
        const int n = static_cast<int>(right - left + 1);
        const double px = static_cast<double>(left) + 0.5, py = y + 0.5;
        // Only the interpolants this kind of fill reads.
        int32_t r = 0, g = 0, b = 0, al = 0, u = 0, v = 0;
        if constexpr (kShading == Shading::kRows && !kTextured) {
            // The colour hardly changes along a row: take it at the row's start, stepping down.
            r = rowStart[0], g = rowStart[1], b = rowStart[2], al = rowStart[3];
        } else if constexpr (kShading != Shading::kFlat) {
            r = ToFixed(s.base[kRed] + s.ddx[kRed] * px + s.ddy[kRed] * py + 0.5);
            g = ToFixed(s.base[kGreen] + s.ddx[kGreen] * px + s.ddy[kGreen] * py + 0.5);
            b = ToFixed(s.base[kBlue] + s.ddx[kBlue] * px + s.ddy[kBlue] * py + 0.5);
            al = ToFixed(s.base[kAlpha] + s.ddx[kAlpha] * px + s.ddy[kAlpha] * py + 0.5);
        }
        if constexpr (kTextured) {
            u = ToFixed(s.base[kU] + s.ddx[kU] * px + s.ddy[kU] * py);
            v = ToFixed(s.base[kV] + s.ddx[kV] * px + s.ddy[kV] * py);
        }
        if constexpr (kShading == Shading::kRows) {
            rgb = (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
            alpha = Channel(al);
            premultiplied = Scale(rgb, Widen(alpha));
            if constexpr (kTextured)
                tint = TintFactors::From(Channel(r), Channel(g), Channel(b), alpha);
        }
        if constexpr (!kTextured && kShading != Shading::kSmooth) {
            if constexpr (kBlend) {
                pixel::BlendColourSpan(out, n, premultiplied, alpha);
            } else {
                pixel::FillSpan(out, n, 0xFF000000u | rgb);
            }
            continue;
        }
        const int32_t dr = step[kRed], dg = step[kGreen], db = step[kBlue], dal = step[kAlpha];
        if constexpr (!kTextured) {
            for (int x = 0; x < n; ++x) {
                const uint32_t straight = (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
                const uint32_t a = Channel(al);
                r += dr, g += dg, b += db, al += dal;
                out[x] = kBlend ? pixel::Over(Scale(straight, Widen(a)), a, out[x])
                                : 0xFF000000u | straight;
            }
            continue;
        }
        // The span's texels, in order; upright texture mapping (ground, panels, text) reads
        // one texture row per span, and text at its own size reads it straight.
        const int32_t du = step[kU], dv = step[kV];
        // Opaque texels untinted go straight to the buffer; the rest are gathered first.
        constexpr bool kCopy = !kBlend && !kModulate && kShading == Shading::kFlat;
        uint32_t* const gather = kCopy ? out : spanTexels;
        const uint32_t solid = kCopy ? 0xFF000000u : 0;
        const uint32_t* src = gather;
        if (steadyRows) {
            const uint32_t* row =
                texels + static_cast<size_t>(std::clamp(v >> 16, 0, texBottom)) * texWidth;
            const int64_t lastU = static_cast<int64_t>(u) + static_cast<int64_t>(du) * (n - 1);
            // u runs either way (a mirrored sprite); both ends inside keep it all inside.
            const bool inside =
                std::min<int64_t>(u, lastU) >= 0 && (std::max<int64_t>(u, lastU) >> 16) <= texRight;
            if (inside && du == 65536) {
                src = row + (u >> 16);
            } else if (inside) {
                pixel::GatherRow(gather, row, n, u, du, solid);
            } else {
                for (int x = 0; x < n; ++x, u += du)
                    gather[x] = solid | row[std::clamp(u >> 16, 0, texRight)];
            }
        } else {
            const int64_t lastU = static_cast<int64_t>(u) + static_cast<int64_t>(du) * (n - 1);
            const int64_t lastV = static_cast<int64_t>(v) + static_cast<int64_t>(dv) * (n - 1);
            const bool inside = std::min<int64_t>(u, lastU) >= 0 &&
                                (std::max<int64_t>(u, lastU) >> 16) <= texRight &&
                                std::min<int64_t>(v, lastV) >= 0 &&
                                (std::max<int64_t>(v, lastV) >> 16) <= texBottom;
            if (inside) {
                pixel::GatherSlanted(gather, texels, static_cast<size_t>(texWidth), n, u, du, v, dv,
                                     solid);
            } else {
                for (int x = 0; x < n; ++x, u += du, v += dv) {
                    const int tx = std::clamp(u >> 16, 0, texRight);
                    const int ty = std::clamp(v >> 16, 0, texBottom);
                    gather[x] = solid | texels[static_cast<size_t>(ty) * texWidth + tx];
                }
            }
        }
        if constexpr (kShading == Shading::kSmooth) {
            for (int x = 0; x < n; ++x) {
                tint = TintFactors::From(Channel(r), Channel(g), Channel(b), Channel(al));
                r += dr, g += dg, b += db, al += dal;
                const uint32_t texel = tint.Apply(src[x]);
                out[x] = kBlend ? pixel::TexelOver(texel, out[x]) : 0xFF000000u | texel;
            }
        } else if constexpr (kModulate) {
            pixel::TintTexelSpan<kBlend>(out, src, n, tint);
        } else if constexpr (kBlend) {
            pixel::BlendTexelSpan(out, src, n);
        } else if (src != out) {
            for (int x = 0; x < n; ++x) out[x] = 0xFF000000u | src[x];
        }
    }
}

}  // namespace engine
