/*
 * Draws four 128 by 128 pictures from simple shapes and hands them out as UI sprites. Each public
 * function gives Painted a cache key and a paint function, and the paint function runs only when
 * the renderer's cache needs the texture. Canvas y grows downward, and later shapes cover earlier
 * ones, so every picture is built back to front.
 */
#include "content/engagement/RateArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"

namespace content::rate_art {

namespace {

using engine::Color;
using engine::PixelCanvas;
using engine::Vec2;
using Tex = engine::ProceduralTextures;

constexpr Color kWhite{1, 1, 1, 1};

// The key must be unique among these pictures: two sharing one key would share one texture.
// Without a renderer the sprite is empty and paint never runs.
engine::UiSprite Painted(engine::Engine& engine, const std::string& key,
                         const std::function<PixelCanvas()>& paint) {
    engine::Renderer* renderer = engine::Renderer::Of(engine);
    if (!renderer) return {};
    return engine::UiSprite::Of(
        renderer->textures().GetOrCreate("rate/" + key, [&] { return paint().ToTexture(); }));
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees and steps 36, alternating outer tips and inner notches. With
        // centre (64, 66) and outer 60, the first point is (64, 6), the top tip.
        const float a = -engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return points;
}

PixelCanvas PaintStarFull() {
    PixelCanvas c(128, 128);
    c.FillPolygon(StarPoints({64, 70}, 60, 26), Color{0, 0, 0, 0.25f});  // soft drop shadow
    c.FillPolygon(StarPoints({64, 66}, 60, 26), Tex::Mix(kWhite, Color{0.55f, 0.4f, 0, 1}, 0.35f));
    c.FillPolygon(StarPoints({64, 66}, 52, 22), kWhite);
    c.FillEllipse({52, 48}, {14, 8}, Color{1, 1, 1, 0.9f});
    return c;
}

PixelCanvas PaintStarEmpty() {
    PixelCanvas c(128, 128);
    // Shadow and outer star match the full star's size and place, so swapping the two pictures
    // does not shift the outline.
    c.FillPolygon(StarPoints({64, 70}, 60, 26), Color{0, 0, 0, 0.25f});
    c.FillPolygon(StarPoints({64, 66}, 60, 26), Color{0.72f, 0.76f, 0.86f, 1});
    c.FillPolygon(StarPoints({64, 66}, 50, 21), Color{0.30f, 0.36f, 0.52f, 1});
    return c;
}

PixelCanvas PaintStoreBadge() {
    PixelCanvas c(128, 128);
    const Color green = Color::Rgb(52, 168, 83);
    c.FillRoundedRect({14, 34}, {114, 120}, 16, Tex::Mix(green, Color{0, 0, 0, 1}, 0.25f));
    c.FillRoundedRect({14, 30}, {114, 114}, 16, green);
    c.FillRing({64, 32}, 16, 24, Tex::Mix(green, Color{0, 0, 0, 1}, 0.25f));
    const std::vector<Vec2> play{{50, 50}, {50, 96}, {90, 73}};
    // Drawn after the handle ring because the corner at (50, 50) lies about 22.8 from the ring's
    // centre, within its 24 radius.
    c.FillPolygon(play, kWhite);
    return c;
}

PixelCanvas PaintAppStoreBadge() {
    PixelCanvas c(128, 128);
    const Color blue = Color::Rgb(24, 140, 240);
    c.FillRoundedRect({8, 8}, {120, 120}, 28, blue);
    c.StrokeLine({64, 28}, {36, 96}, 12, kWhite);
    c.StrokeLine({64, 28}, {92, 96}, 12, kWhite);
    // At y 76 the legs' centre lines are near x 44 and 84, so the bar juts out about 14 on both
    // sides.
    c.StrokeLine({30, 76}, {98, 76}, 10, kWhite);
    return c;
}

}  // namespace

engine::UiSprite StarFull(engine::Engine& engine) {
    return Painted(engine, "star-full", PaintStarFull);
}
engine::UiSprite StarEmpty(engine::Engine& engine) {
    return Painted(engine, "star-empty", PaintStarEmpty);
}
engine::UiSprite StoreBadge(engine::Engine& engine) {
    return Painted(engine, "store", PaintStoreBadge);
}
engine::UiSprite AppStoreBadge(engine::Engine& engine) {
    return Painted(engine, "app-store", PaintAppStoreBadge);
}

}  // namespace content::rate_art
