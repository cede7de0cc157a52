#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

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

int ToByte(float channel) {
    return static_cast<int>(std::lround(Clamp01(channel) * 255.0f));
}

Rgba8 ToRgba8(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

uint32_t Pack(int r, int g, int b) {
    return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

// Stores one colour n times, eight pixels to a block (a fill is mostly memory traffic).
void FillPixels(uint32_t* out, int n, uint32_t color) {
    const uint32_t block[8] = {color, color, color, color, color, color, color, color};
    int i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(out + i, block, sizeof(block));
    for (; i < n; ++i) out[i] = color;
}

// A 0..255 factor as a 0..256 multiplier, so that 255 keeps a channel exactly.
inline uint32_t Widen(uint32_t factor) {
    return factor + (factor >> 7);
}

// Every channel of an ARGB pixel times a 0..256 multiplier.
inline uint32_t Scale(uint32_t pixel, uint32_t multiplier) {
    const uint32_t rb = (((pixel & 0xFF00FFu) * multiplier) >> 8) & 0xFF00FFu;
    const uint32_t ag = ((((pixel >> 8) & 0xFF00FFu) * multiplier)) & 0xFF00FF00u;
    return rb | ag;
}

// A premultiplied colour of coverage alpha over an opaque target: src + dst * (1 - alpha).
// Exact at both ends, so callers need not branch; the sum cannot carry between channels.
inline uint32_t Over(uint32_t premultiplied, uint32_t alpha, uint32_t dst) {
    return 0xFF000000u |
           ((premultiplied & 0xFFFFFFu) + (Scale(dst, 256 - Widen(alpha)) & 0xFFFFFFu));
}

// Colour channels times their own 0..256 multipliers, alpha times its own.
inline uint32_t Tint(uint32_t pixel, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return ((((pixel >> 24) * a) >> 8) << 24) | (((((pixel >> 16) & 0xFFu) * r) >> 8) << 16) |
           (((((pixel >> 8) & 0xFFu) * g) >> 8) << 8) | (((pixel & 0xFFu) * b) >> 8);
}

// Straight colour channels and alpha (0..255) as the multipliers of a premultiplied tint.
// A white texel tinted is the tint's own premultiplied colour faded by the texel's alpha,
// which is the common case (text, panels) and costs two multiplies instead of four.
struct TintFactors {
    uint32_t r, g, b, a;
    uint32_t pixel;  ///< the tint itself, premultiplied ARGB
    static TintFactors From(uint32_t r8, uint32_t g8, uint32_t b8, uint32_t a8) {
        const uint32_t a = Widen(a8);
        TintFactors t{(Widen(r8) * a) >> 8, (Widen(g8) * a) >> 8, (Widen(b8) * a) >> 8, a, 0};
        t.pixel = (std::min(a, 255u) << 24) | (std::min(t.r, 255u) << 16) |
                  (std::min(t.g, 255u) << 8) | std::min(t.b, 255u);
        return t;
    }
    uint32_t Apply(uint32_t texel) const {
        const uint32_t alpha = texel >> 24;
        if ((texel & 0xFFFFFFu) == alpha * 0x010101u) return Scale(pixel, Widen(alpha));
        return Tint(texel, r, g, b, a);
    }
};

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

// Walks one edge down the rows with integers only: the first pixel right of a left edge, or
// the last pixel left of a right edge, found once by division and then carried row by row
// with a remainder, as a line is drawn.
struct Rasterizer::EdgeWalk {
    enum class Side { kLeft, kRight, kLevel } side = Side::kLevel;
    int64_t x = 0;     // the bounding pixel on the current row
    int64_t rest = 0;  // remainder of the exact division, 0 <= rest < divisor
    int64_t divisor = 1;
    int64_t whole = 0;  // change of x per row (floor), and its remainder
    int64_t part = 0;
    int64_t level = 0;  // for a horizontal edge: its edge value, >= 0 inside
    int64_t levelStep = 0;

    EdgeWalk(const Setup& s, int i, int row) {
        const int64_t e = s.rowA[i] * row + s.rowB[i];
        const int64_t step = s.stepX[i];
        if (step == 0) {
            level = e;
            levelStep = s.rowA[i];
            return;
        }
        divisor = step > 0 ? step : -step;
        whole = FloorDiv(s.rowA[i], divisor);
        part = s.rowA[i] - whole * divisor;
        if (step > 0) {
            side = Side::kLeft;
            x = CeilDiv(-e, divisor);
            rest = x * divisor + e;
        } else {
            side = Side::kRight;
            x = FloorDiv(e, divisor);
            rest = e - x * divisor;
        }
    }
    void Next() {
        switch (side) {
            case Side::kLeft:
                x -= whole;
                rest += part;
                if (rest >= divisor) --x, rest -= divisor;
                break;
            case Side::kRight:
                x += whole;
                rest += part;
                if (rest >= divisor) ++x, rest -= divisor;
                break;
            case Side::kLevel:
                level += levelStep;
                break;
        }
    }
    /// Narrows [left, right] on the current row; false when the row is outside this edge.
    bool Narrow(int64_t& left, int64_t& right) const {
        switch (side) {
            case Side::kLeft:
                left = std::max(left, x);
                break;
            case Side::kRight:
                right = std::min(right, x);
                break;
            case Side::kLevel:
                return level >= 0;
        }
        return true;
    }
};

void Rasterizer::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * height_, 0xFF000000u);
    clip_ = {0, 0, width_, height_};
}

void Rasterizer::Clear(Color color) {
    const Rgba8 c = ToRgba8(color);
    FillPixels(pixels_.data(), static_cast<int>(pixels_.size()), Pack(c.r, c.g, c.b));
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
    const double tw = texture ? texture->width : 0, th = texture ? texture->height : 0;
    for (int k = 0; k < kAttributes; ++k) {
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
    if (!(c[0] == c[1] && c[1] == c[2])) {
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
    const int clipLeft = clip_.x, clipRight = clip_.x + clip_.w - 1;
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

    // Row-shaded fills carry their colour down the rows, taken at the triangle's middle column.
    int32_t rowColour[4] = {}, rowStep[4] = {};
    if constexpr (kShading == Shading::kRows && !kTextured) {
        const double midX = (s.minPixelX + s.maxPixelX) / 2.0;
        for (int k = kRed; k <= kAlpha; ++k) {
            rowColour[k] =
                ToFixed(s.base[k] + s.ddx[k] * midX + s.ddy[k] * (s.firstRow + 0.5) + 0.5);
            rowStep[k] = ToFixed(s.ddy[k]);
        }
    }
    EdgeWalk edges[3] = {EdgeWalk(s, 0, s.firstRow), EdgeWalk(s, 1, s.firstRow),
                         EdgeWalk(s, 2, s.firstRow)};
    for (int y = s.firstRow; y <= s.lastRow; ++y) {
        int64_t left = clipLeft, right = clipRight;
        bool inside = true;
        for (EdgeWalk& e : edges) {
            inside = e.Narrow(left, right) && inside;
            e.Next();
        }
        // The row colour steps on every row, drawn or not, or a gradient that runs off the
        // screen's side comes out shifted.
        int32_t rowStart[4] = {rowColour[0], rowColour[1], rowColour[2], rowColour[3]};
        if constexpr (kShading == Shading::kRows && !kTextured)
            for (int k = 0; k < 4; ++k) rowColour[k] += rowStep[k];
        if (!inside || left > right) continue;
        uint32_t* out = pixels_.data() + static_cast<size_t>(y) * width_ + left;
        const int n = static_cast<int>(right - left + 1);
        const double px = left + 0.5, py = y + 0.5;
        // Only the interpolants this kind of fill reads; locals, as stores to the buffer
        // could otherwise alias them.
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
                for (int x = 0; x < n; ++x) out[x] = Over(premultiplied, alpha, out[x]);
            } else {
                FillPixels(out, n, 0xFF000000u | rgb);
            }
            continue;
        }
        // Upright texture mapping (ground, panels, text) reads one texture row per span.
        const uint32_t* rowTexels = nullptr;
        if constexpr (kTextured) {
            if (steadyRows)
                rowTexels =
                    texels + static_cast<size_t>(std::clamp(v >> 16, 0, texBottom)) * texWidth;
        }
        const int32_t dr = step[kRed], dg = step[kGreen], db = step[kBlue], dal = step[kAlpha];
        const int32_t du = step[kU], dv = step[kV];
        for (int x = 0; x < n; ++x, ++out) {
            if constexpr (kShading == Shading::kSmooth) {
                const uint32_t cr = Channel(r), cg = Channel(g), cb = Channel(b);
                alpha = Channel(al);
                r += dr, g += dg, b += db, al += dal;
                if constexpr (kTextured) {
                    tint = TintFactors::From(cr, cg, cb, alpha);
                } else {
                    const uint32_t straight = (cr << 16) | (cg << 8) | cb;
                    *out = kBlend ? Over(Scale(straight, Widen(alpha)), alpha, *out)
                                  : 0xFF000000u | straight;
                    continue;
                }
            }
            if constexpr (kTextured) {
                const int tx = std::clamp(u >> 16, 0, texRight);
                u += du;
                uint32_t texel;
                if (rowTexels) {
                    texel = rowTexels[tx];
                } else {
                    const int ty = std::clamp(v >> 16, 0, texBottom);
                    v += dv;
                    texel = texels[static_cast<size_t>(ty) * texWidth + tx];
                }
                if constexpr (kModulate) texel = tint.Apply(texel);
                if constexpr (kBlend) {
                    // Runs of clear or solid texels are common (glyphs, panels, clouds).
                    const uint32_t a = texel >> 24;
                    if (a == 255) {
                        *out = texel;
                    } else if (a != 0) {
                        *out = Over(texel, a, *out);
                    }
                } else {
                    *out = 0xFF000000u | texel;
                }
            }
        }
    }
}

}  // namespace engine
