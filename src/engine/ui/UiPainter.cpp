/*
 * Quads gather as indexed triangles and reach the back end in one draw call per run of equal
 * texture and clip. A change of either, or the painter's destruction, flushes them, so drawing
 * order is kept.
 */
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

}  // namespace

UiPainter::UiPainter(RenderBackend& backend, float screenHeight)
    : backend_(backend), screenHeight_(screenHeight) {}

UiPainter::~UiPainter() {
    // The waiting quads belong to the clip still in force, so they go out before it is lifted for
    // whoever draws next.
    Flush();
    if (clipSent_) backend_.SetClip(std::nullopt);
}

void UiPainter::SetClip(const std::optional<PixelRect>& clip) {
    if (SameClip(clip, clip_)) return;
    Flush();
    clip_ = clip;
    backend_.SetClip(clip_);
    clipSent_ = true;
}

void UiPainter::Quad(TextureHandle texture, const std::array<Vec2, 4>& corners,
                     const std::array<Vec2, 4>& uvs, Color color) {
    if (color.a <= 0) return;
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    const int base = static_cast<int>(vertices_.size());
    for (size_t i = 0; i < 4; ++i)
        vertices_.push_back({{corners[i].x, screenHeight_ - corners[i].y}, color, uvs[i]});
    // Two triangles share the diagonal from lower left to upper right; a second quad has base 4
    // and adds 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void UiPainter::Flush() {
    if (indices_.empty()) return;
    backend_.DrawGeometry(texture_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
