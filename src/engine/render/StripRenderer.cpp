/*
 * Turns a polyline into quads and keeps them between frames. SetPoints marks them stale; DrawWorld
 * calls Build when that or a public shape setting has changed, then maps the corners to the
 * screen, colours them and sends the pieces that show. Build leaves four corners and six indices
 * per piece, a layout the culling in DrawWorld depends on. Colours are applied while drawing, so a
 * fade needs no rebuild.
 */
#include "engine/render/StripRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

namespace {

constexpr float kMaxMiter = 2.5f;  // longest corner offset, in half thicknesses

Vec2 Normalized(Vec2 v) {
    const float len = v.Length();
    // A zero vector, from two equal points or a line that doubles back, gets a fixed direction
    // instead of a division by zero.
    return len > 0 ? v / len : Vec2(0, 1);
}

Vec2 LeftNormal(Vec2 a, Vec2 b) {
    const Vec2 d = Normalized(b - a);
    return {-d.y, d.x};
}

}  // namespace

void StripRenderer::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    dirty_ = true;
}

// Adds one quad between a and b, with the upper corners first. The normals carry the mitre
// lengthening, so they need not have length 1, and neighbouring pieces given the same normal meet
// without a gap.
void StripRenderer::AddPiece(Vec2 a, Vec2 na, float ua, Vec2 b, Vec2 nb, float ub) {
    const float up = thickness * align, down = thickness * (1 - align);
    const int base = static_cast<int>(corners_.size());
    corners_.push_back({a + na * up, ua, true});
    corners_.push_back({b + nb * up, ub, true});
    corners_.push_back({b - nb * down, ub, false});
    corners_.push_back({a - na * down, ua, false});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void StripRenderer::Build() {
    corners_.clear();
    indices_.clear();
    dirty_ = false;
    // Remembers the settings used, so that DrawWorld can notice changes to the public fields.
    builtThickness_ = thickness;
    builtAlign_ = align;
    builtLength_ = textureLength;
    builtStart_ = textureStart;
    builtTextured_ = texture != nullptr;
    const size_t n = points_.size();
    if (n < 2) return;

    // Mitred normals: the average of the neighbouring segments', lengthened at bends.
    std::vector<Vec2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 before =
            i > 0 ? LeftNormal(points_[i - 1], points_[i]) : LeftNormal(points_[0], points_[1]);
        const Vec2 after = i + 1 < n ? LeftNormal(points_[i], points_[i + 1]) : before;
        const Vec2 mid = Normalized(before + after);
        const float cosHalf = mid.x * after.x + mid.y * after.y;
        // Dividing by the cosine of half the bend keeps the band's thickness through the corner.
        // Going right and then up, the normals (0, 1) and (-1, 0) give cosHalf = 0.707 and a
        // result of (-1, 1). The floor and the cap stop sharp bends from growing long spikes.
        normals[i] = mid * std::min(1.0f / std::max(cosHalf, 1e-3f), kMaxMiter);
    }

    const bool repeat = builtTextured_ && textureLength > 0;
    float travelled = textureStart;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec2 a = points_[i], b = points_[i + 1];
        const float length = (b - a).Length();
        if (length <= 0) continue;
        if (!repeat) {
            // Without repeats each segment takes the whole 0..1 range of u.
            AddPiece(a, normals[i], 0, b, normals[i + 1], 1);
            continue;
        }
        // Cut the segment where the texture starts a new repeat, so u stays inside 0..1.
        float s = 0;
        while (s < length) {
            const float uStart = (travelled + s) / textureLength;
            const float repeatStart = std::floor(uStart);
            // The cut falls where the current repeat ends. With textureLength 2 and textureStart
            // 0, a segment of length 5 is cut at 2 and 4; the next one starts at travelled = 5, u
            // = 0.5, and is first cut at 1.
            float end = std::min(length, (repeatStart + 1) * textureLength - travelled);
            // Without this step s could stop advancing and the loop would not end.
            if (end <= s) end = std::min(length, s + textureLength);  // rounding at a repeat edge
            const float t0 = s / length, t1 = end / length;
            const Vec2 p0 = a + (b - a) * t0, p1 = a + (b - a) * t1;
            const Vec2 n0 = normals[i] + (normals[i + 1] - normals[i]) * t0;
            const Vec2 n1 = normals[i] + (normals[i + 1] - normals[i]) * t1;
            const float u1 = (travelled + end) / textureLength - repeatStart;
            AddPiece(p0, n0, uStart - repeatStart, p1, n1, std::clamp(u1, 0.0f, 1.0f));
            s = end;
        }
        travelled += length;
    }
    min_ = max_ = corners_.empty() ? Vec2() : corners_[0].position;
    for (const Corner& c : corners_) {
        min_ = {std::min(min_.x, c.position.x), std::min(min_.y, c.position.y)};
        max_ = {std::max(max_.x, c.position.x), std::max(max_.y, c.position.y)};
    }
}

void StripRenderer::DrawWorld(const Camera& camera, RenderBackend& backend) {
    if (color.a <= 0) return;
    const bool textured = texture != nullptr;
    // Length and start affect only textured bands; changing them on a plain band is picked up when
    // a texture is set, as that alone forces a rebuild.
    if (dirty_ || thickness != builtThickness_ || align != builtAlign_ ||
        textured != builtTextured_ ||
        (textured && (textureLength != builtLength_ || textureStart != builtStart_)))
        Build();
    if (corners_.empty()) return;
    const Affine2 m = LocalToScreen(camera);
    const Vec2 screen = backend.OutputSize();
    // The box is mapped by all four corners because a turned object can put any of them at an
    // extreme.
    const Vec2 box[4] = {min_, {max_.x, min_.y}, max_, {min_.x, max_.y}};
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (Vec2 c : box) {
        const Vec2 p = m.Apply(c);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
        y1 = std::max(y1, p.y);
    }
    if (x1 < 0 || y1 < 0 || x0 > screen.x || y0 > screen.y) return;
    Color lower = color;
    // The lower edge fades along with color: alphas of 0.5 and 0.5 give 0.25.
    if (lowerColor) lower = lowerColor->WithAlpha(lowerColor->a * color.a);
    scratch_.resize(corners_.size());
    for (size_t i = 0; i < corners_.size(); ++i) {
        const Corner& c = corners_[i];
        scratch_[i] = {m.Apply(c.position), c.upper ? color : lower, {c.u, c.upper ? 0.0f : 1.0f}};
    }
    // A long band (the whole track's grass) is mostly off screen: hand over only the pieces
    // that show.
    visible_.clear();
    for (size_t q = 0; q + 5 < indices_.size(); q += 6) {
        // The first index of a piece is its first corner, and its other three follow directly.
        // Skipped pieces lose only their indices; scratch_ stays whole, so the remaining indices
        // still fit.
        const int base = indices_[q];
        float qx0 = 1e30f, qx1 = -1e30f, qy0 = 1e30f, qy1 = -1e30f;
        for (int k = 0; k < 4; ++k) {
            const Vec2 p = scratch_[base + k].position;
            qx0 = std::min(qx0, p.x), qx1 = std::max(qx1, p.x), qy0 = std::min(qy0, p.y),
            qy1 = std::max(qy1, p.y);
        }
        if (qx1 < 0 || qy1 < 0 || qx0 > screen.x || qy0 > screen.y) continue;
        visible_.insert(visible_.end(), indices_.begin() + static_cast<ptrdiff_t>(q),
                        indices_.begin() + static_cast<ptrdiff_t>(q + 6));
    }
    if (visible_.empty()) return;
    const TextureHandle handle = texture ? texture->HandleFor(backend) : 0;
    backend.DrawGeometry(handle, scratch_, visible_);
}

}  // namespace engine
