/*
 * Paints textures into a canvas in software, one canvas pixel at a time. Draw and Tile both work
 * backwards: they map each pixel's centre to a place in the texture, ask Sample for the colour
 * there and blend it over what the canvas holds. Sample reads the four nearest pixels through
 * Texel, mixes them premultiplied and hands back straight alpha.
 */
#include "content/home/PictureBlit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelCanvas.h"
#include "engine/render/Texture.h"

namespace content::picture {

using engine::Color;
using engine::Vec2;

namespace {

// One pixel with its colour premultiplied, so filtering never pulls in the colour of clear
// pixels around an edge.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// Clamping repeats the border pixels, so Sample may ask for column -1 or width. Red is in the top
// byte and alpha in the lowest: 0xFF000080 gives a = 128/255, about 0.5, and the same value for r.
Premultiplied Texel(const engine::Texture& t, int x, int y) {
    x = std::clamp(x, 0, t.width() - 1);
    y = std::clamp(y, 0, t.height() - 1);
    const uint32_t p = t.pixels()[static_cast<size_t>(y) * static_cast<size_t>(t.width()) +
                                  static_cast<size_t>(x)];
    const float a = static_cast<float>(p & 0xFF) / 255;
    return {static_cast<float>(p >> 24) / 255 * a, static_cast<float>((p >> 16) & 0xFF) / 255 * a,
            static_cast<float>((p >> 8) & 0xFF) / 255 * a, a};
}

Premultiplied Mix(Premultiplied a, Premultiplied b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

Color Sample(const engine::Texture& texture, float u, float v) {
    if (texture.width() <= 0 || texture.height() <= 0) return {0, 0, 0, 0};
    // The half pixel puts pixel centres on whole numbers. With width 4, u = 0.5 gives x = 1.5, an
    // even mix of columns 1 and 2; u = 0 gives -0.5, which floor takes to -1, keeping fx at 0.5.
    const float x = u * static_cast<float>(texture.width()) - 0.5f;
    const float y = v * static_cast<float>(texture.height()) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const Premultiplied top = Mix(Texel(texture, x0, y0), Texel(texture, x0 + 1, y0), fx);
    const Premultiplied bottom =
        Mix(Texel(texture, x0, y0 + 1), Texel(texture, x0 + 1, y0 + 1), fx);
    const Premultiplied p = Mix(top, bottom, fy);
    // A wholly clear result has no colour to recover, and dividing by its alpha would be a
    // division by zero.
    if (p.a <= 0) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Draw(engine::PixelCanvas& canvas, const engine::Texture& texture, Vec2 min, Vec2 max,
          Color tint, bool mirror) {
    const float w = max.x - min.x, h = max.y - min.y;
    if (w <= 0 || h <= 0) return;
    // The loop covers every pixel the box touches, cut to the canvas.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)));
    const int x1 = std::min(canvas.width(), static_cast<int>(std::ceil(max.x)));
    const int y1 = std::min(canvas.height(), static_cast<int>(std::ceil(max.y)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float u = (static_cast<float>(x) + 0.5f - min.x) / w;
            const float v = (static_cast<float>(y) + 0.5f - min.y) / h;
            // Drops border pixels whose centre is outside the box: with min.x = 2.6 the loop
            // starts at column 2, but its centre 2.5 gives u < 0.
            if (u < 0 || u > 1 || v < 0 || v > 1) continue;
            if (mirror) u = 1 - u;
            const Color c = Sample(texture, u, v);
            canvas.Blend(x, y, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
}

void Tile(engine::PixelCanvas& canvas, const engine::Texture& texture, float tile, Vec2 origin,
          const std::function<float(int x, int y)>& mask) {
    if (tile <= 0) return;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const float coverage = mask(x, y);
            if (coverage <= 0) continue;
            const float u = (static_cast<float>(x) + 0.5f - origin.x) / tile;
            const float v = (static_cast<float>(y) + 0.5f - origin.y) / tile;
            // Subtracting the floor wraps to the left of origin too: u = -0.56 becomes 0.44.
            canvas.Blend(x, y, Sample(texture, u - std::floor(u), v - std::floor(v)), coverage);
        }
}

}  // namespace content::picture
