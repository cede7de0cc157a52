/*
 * Turns an image component into textured quads for the painter. Populate resolves the colour, then
 * picks one of three layouts: a single stretched quad, a three-by-three grid that keeps the
 * borders, or a partial quad for bars. All of them end in Piece, which maps sprite fractions into
 * the sprite's area of the texture and moves the corners by the node's world matrix. Nothing is
 * stored between calls, so the result depends on the fields, the node and the painter alone.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

// A piece of the rectangle [x0,x1]x[y0,y1] with sprite coordinates [u0,u1]x[v0,v1] (0..1 of
// the sprite, v down), mapped into the sprite's part of the texture.
void Piece(UiPainter& painter, const UiNode& node, const UiSprite& sprite, Color color, float x0,
           float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    // Empty or inverted pieces are dropped here, so callers may pass columns and rows that have
    // collapsed to nothing.
    if (x1 <= x0 || y1 <= y0) return;
    const TextureHandle texture = sprite.texture ? sprite.texture->HandleFor(painter.backend()) : 0;
    const Vec2 span = sprite.uvMax - sprite.uvMin;
    u0 = sprite.uvMin.x + span.x * u0;
    u1 = sprite.uvMin.x + span.x * u1;
    v0 = sprite.uvMin.y + span.y * v0;
    v1 = sprite.uvMin.y + span.y * v1;
    const Affine2& m = node.world;
    painter.Quad(texture,
                 {m.Apply({x0, y0}), m.Apply({x0, y1}), m.Apply({x1, y1}), m.Apply({x1, y0})},
                 {Vec2{u0, v0}, Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u1, v0}}, color);
}

}  // namespace

void Image::Populate(UiPainter& painter, const UiNode& node) {
    const Color c = DrawColor(node);
    if (c.a <= 0) return;
    if (type == Type::Filled) {
        DrawFilled(painter, node, c);
    } else if (type == Type::Sliced && sprite.valid()) {
        DrawSliced(painter, node, c);
    } else {
        const Rect& r = node.rect;
        // Rectangles have y up while sprite v runs down, so the bottom edge takes v = 1 and the
        // top edge v = 0.
        Piece(painter, node, sprite, c, r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 1, 1, 0);
    }
}

void Image::DrawSliced(UiPainter& painter, const UiNode& node, Color color) const {
    const Rect& r = node.rect;
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1;
    float left = sprite.borderLeft / ppu, right = sprite.borderRight / ppu;
    float bottom = sprite.borderBottom / ppu, top = sprite.borderTop / ppu;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (left + right > r.width && left + right > 0) {
        // With borders of 30 and 10 in a width of 20, k is 0.5 and they become 15 and 5. The
        // middle column then has no width and Piece skips it.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const Vec2 span = sprite.uvMax - sprite.uvMin;
    // Size of the sprite in texture pixels: a 256-pixel texture with a span of 0.25 gives 64, so a
    // 16-pixel border ends at u = 0.25.
    const float w = static_cast<float>(sprite.texture->width()) * span.x;
    const float h = static_cast<float>(sprite.texture->height()) * span.y;
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    // These fractions use the unscaled pixel borders, so a border that was shrunk on screen still
    // shows its whole strip of the picture.
    const float us[4] = {0, sprite.borderLeft / w, 1 - sprite.borderRight / w, 1};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const float vs[4] = {1, 1 - sprite.borderBottom / h, sprite.borderTop / h, 0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Piece(painter, node, sprite, color, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j],
                  us[i + 1], vs[j + 1]);
}

void Image::DrawFilled(UiPainter& painter, const UiNode& node, Color color) const {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    const Rect& r = node.rect;
    const UiSprite& t = sprite;
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 0) {
            // The quad and its u range are cut by the same fraction, so the picture is revealed,
            // not squeezed: 0.25 of a width of 200 draws 50 units with u from 0 to 0.25.
            Piece(painter, node, t, color, r.xMin(), r.yMin(), r.xMin() + r.width * f, r.yMax(), 0,
                  1, f, 0);
        } else {
            Piece(painter, node, t, color, r.xMax() - r.width * f, r.yMin(), r.xMax(), r.yMax(),
                  1 - f, 1, 1, 0);
        }
    } else if (fillOrigin == 0) {
        // Filling upwards starts at v = 1, the sprite's bottom, so a quarter fill shows v from 1
        // to 0.75.
        Piece(painter, node, t, color, r.xMin(), r.yMin(), r.xMax(), r.yMin() + r.height * f, 0, 1,
              1, 1 - f);
    } else {
        Piece(painter, node, t, color, r.xMin(), r.yMax() - r.height * f, r.xMax(), r.yMax(), 0, f,
              1, 0);
    }
}

}  // namespace engine
