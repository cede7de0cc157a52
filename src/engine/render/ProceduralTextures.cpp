/*
 * Paints textures pixel by pixel or from overlapping shapes on a PixelCanvas, which each painter
 * creates, fills and turns into a Texture at the end. Nothing is kept between calls, and the
 * random look comes from hashing integer coordinates with a seed, so the same arguments choose the
 * same pattern. Shapes are laid from back to front, so the order of the fill calls is part of the
 * picture. Rows count downward from the top, which is why a positive y offset moves a shape down.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelCanvas.h"

namespace engine {

namespace {

// Works in unsigned arithmetic throughout, where overflow wraps by definition; negative
// coordinates are fine because the casts wrap too.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps 24 bits, as many as a float holds exactly, so the result runs from 0 to 1 with both ends
// possible.
float Unit(uint32_t h) {
    return (h & 0xFFFFFFu) / float(0xFFFFFF);
}

// Has zero slope at 0 and 1, so neighbouring noise cells join without a visible crease.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

// The second step is needed because % keeps the sign of v: with period 6, -1 gives -1, then 5. The
// period must not be zero.
int Wrap(int v, int period) {
    return ((v % period) + period) % period;
}

}  // namespace

Color ProceduralTextures::Sample(const std::vector<GradientStop>& stops, float t) {
    if (stops.empty()) return {};
    if (t <= stops.front().at) return stops.front().color;
    // Finds the first stop at or after t, which relies on the stops being sorted. Two stops at one
    // position make a hard step: t up to it ends on the first one's colour, t beyond it starts
    // from the second's.
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            return Lerp(stops[i - 1].color, stops[i].color,
                        span > 0 ? (t - stops[i - 1].at) / span : 1);
        }
    }
    return stops.back().color;
}

float ProceduralTextures::TileNoise(float x, float y, int period, uint32_t seed) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - xi), fy = Smooth(y - yi);
    // Wrapping the lattice corners makes the cell at x = period read the same values as the cell
    // at 0, so the noise repeats without a seam.
    const auto at = [&](int i, int j) {
        return Unit(Hash(Wrap(i, period), Wrap(j, period), seed));
    };
    const float top = Lerp(at(xi, yi), at(xi + 1, yi), fx);
    const float bottom = Lerp(at(xi, yi + 1), at(xi + 1, yi + 1), fx);
    return Lerp(top, bottom, fy);
}

std::shared_ptr<Texture> ProceduralTextures::VerticalGradient(
    int width, int height, const std::vector<GradientStop>& stops) {
    PixelCanvas canvas(width, height);
    for (int y = 0; y < canvas.height(); ++y) {
        // Samples at the row's centre: with 4 rows, t is 0.125, 0.375, 0.625 and 0.875.
        const Color c = Sample(stops, (y + 0.5f) / canvas.height());
        for (int x = 0; x < canvas.width(); ++x) canvas.Set(x, y, c);
    }
    return canvas.ToTexture();
}

std::shared_ptr<Texture> ProceduralTextures::VerticalGradient(int width, int height, Color top,
                                                              Color bottom) {
    return VerticalGradient(width, height, {{0, top}, {1, bottom}});
}

std::shared_ptr<Texture> ProceduralTextures::NoiseGround(int size, Color base, Color dark,
                                                         Color light, uint32_t seed) {
    PixelCanvas canvas(size, size);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Three octaves of noise that wrap at the texture's edge, so tiles meet seamlessly.
            float n = 0, amplitude = 0.55f, total = 0;
            for (int octave = 0; octave < 3; ++octave) {
                // Periods are 6, 12 and 24 cells across the texture. Each is a whole number, so x
                // = size would land exactly on the wrapped start.
                const int period = 6 << octave;
                n += amplitude * TileNoise(x * period / s, y * period / s, period, seed + octave);
                total += amplitude;
                amplitude *= 0.5f;
            }
            // The amplitudes 0.55, 0.275 and 0.1375 add up to 0.9625; dividing by that sum brings
            // n back to 0..1.
            n /= total;
            // Per-pixel speckle of at most 0.04 either way, which is why the sum is clamped next.
            const float grain = (Unit(Hash(x, y, seed ^ 0x9E37u)) - 0.5f) * 0.08f;
            const float t = std::clamp(n + grain, 0.0f, 1.0f);
            // base sits at t = 0.5: 0.25 is halfway from dark to base, 0.75 halfway from base to
            // light.
            canvas.Set(x, y,
                       t < 0.5f ? Lerp(dark, base, t * 2) : Lerp(base, light, (t - 0.5f) * 2));
        }
    }
    // Stones: rounded blobs with a lit top, placed so none crosses the tile's edge.
    const int stones = std::max(4, size / 24);
    for (int i = 0; i < stones; ++i) {
        // The second hash argument separates radius, x and y, so the three vary independently for
        // one stone. At size 240 the radius lies between 2 and 8.
        const float r = 2.0f + Unit(Hash(i, 1, seed)) * size / 40.0f;
        const float cx = r + 1 + Unit(Hash(i, 2, seed)) * (s - 2 * r - 2);
        const float cy = r + 1 + Unit(Hash(i, 3, seed)) * (s - 2 * r - 2);
        canvas.FillEllipse({cx, cy + 1}, {r * 1.2f, r}, Darker(dark, 0.35f));
        canvas.FillEllipse({cx, cy}, {r * 1.15f, r * 0.9f}, Lerp(dark, light, 0.45f));
        canvas.FillEllipse({cx - r * 0.3f, cy - r * 0.35f}, {r * 0.5f, r * 0.3f},
                           Lighter(light, 0.2f));
    }
    return canvas.ToTexture();
}

std::shared_ptr<Texture> ProceduralTextures::Circle(int diameter, Color fill, Color outline,
                                                    float outlineWidth) {
    PixelCanvas canvas(diameter, diameter);
    const float r = diameter / 2.0f;
    const Vec2 centre(r, r);
    if (outlineWidth > 0) {
        // A full disc in the outline colour goes down first; the smaller fill disc over it leaves
        // a ring outlineWidth wide.
        canvas.FillCircle(centre, r - 0.5f, outline);
        canvas.FillCircle(centre, r - 0.5f - outlineWidth, fill);
    } else {
        canvas.FillCircle(centre, r - 0.5f, fill);
    }
    return canvas.ToTexture();
}

std::shared_ptr<Texture> ProceduralTextures::SoftCircle(int diameter, Color color) {
    PixelCanvas canvas(diameter, diameter);
    const float r = diameter / 2.0f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            const float d = Vec2(x + 0.5f - r, y + 0.5f - r).Length() / r;
            // Pixels in the corners lie further than r from the centre, so d exceeds 1 and the
            // clamp makes them fully transparent.
            const float a = Clamp01(1 - d);
            canvas.Set(x, y, color.WithAlpha(color.a * Smooth(a)));
        }
    }
    return canvas.ToTexture();
}

std::shared_ptr<Texture> ProceduralTextures::RoundedRect(int width, int height, float radius,
                                                         Color fill, Color outline,
                                                         float outlineWidth) {
    PixelCanvas canvas(width, height);
    const Vec2 min(0.5f, 0.5f), max(width - 0.5f, height - 0.5f);
    if (outlineWidth > 0) canvas.FillRoundedRect(min, max, radius, outline);
    const Vec2 inset(outlineWidth, outlineWidth);
    const float h = static_cast<float>(height);
    // Blends 18% towards white at the top and 12% towards black at the bottom; both targets carry
    // the fill's alpha, so shading leaves the opacity alone.
    const auto shade = [&](Vec2 p) {
        return Lerp(Lerp(fill, Color{1, 1, 1, fill.a}, 0.18f),
                    Lerp(fill, Color{0, 0, 0, fill.a}, 0.12f), p.y / h);
    };
    canvas.FillShape(
        [&](Vec2 p) {
            // Taking the outline width off the radius keeps inner and outer corners concentric:
            // radius 12 with outline 2 gives 10. An outline wider than the radius gives square
            // inner corners.
            return PixelCanvas::RoundedRectDistance(p, min + inset, max - inset,
                                                    std::max(radius - outlineWidth, 0.0f));
        },
        min, max, shade);
    return canvas.ToTexture();
}

std::shared_ptr<Texture> ProceduralTextures::Wheel(int diameter, Color tyre, Color rim,
                                                   int spokes) {
    PixelCanvas canvas(diameter, diameter);
    const float r = diameter / 2.0f;
    const Vec2 c(r, r);
    const Color tyreDark = Darker(tyre, 0.35f);
    const Color tyreLight = Lighter(tyre, 0.18f);
    canvas.FillCircle(c, r - 0.5f, tyreDark);
    // Tread blocks around the outside; they show the wheel turning.
    const int blocks = 18;
    for (int i = 0; i < blocks; ++i) {
        const float a = i * 2 * kPi / blocks;
        const Vec2 dir(std::cos(a), std::sin(a));
        canvas.StrokeLine(c + dir * (r * 0.80f), c + dir * (r * 0.93f), r * 0.13f, tyre);
    }
    canvas.FillRing(c, r * 0.62f, r * 0.70f, tyreLight);
    const Color rimDark = Darker(rim, 0.3f);
    const Color rimLight = Lighter(rim, 0.35f);
    // Covers everything inside the tyre; the darker disc after it becomes the gaps seen between
    // the spokes.
    canvas.FillCircle(c, r * 0.62f, rimDark);
    canvas.FillCircle(c, r * 0.56f, Darker(rimDark, 0.4f));
    for (int i = 0; i < spokes; ++i) {
        const float a = i * 2 * kPi / spokes + 0.3f;
        const Vec2 dir(std::cos(a), std::sin(a));
        canvas.StrokeLine(c + dir * (r * 0.12f), c + dir * (r * 0.57f), r * 0.11f, rim);
        canvas.StrokeLine(c + dir * (r * 0.14f), c + dir * (r * 0.50f), r * 0.04f, rimLight);
    }
    // Painted after the spokes to hide their outer ends at 0.57 r, just as the hub of 0.17 r hides
    // their inner ends.
    canvas.FillRing(c, r * 0.52f, r * 0.60f, rim);
    canvas.FillCircle(c, r * 0.17f, rimLight);
    canvas.FillCircle(c, r * 0.08f, rimDark);
    return canvas.ToTexture();
}

}  // namespace engine
