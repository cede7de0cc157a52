/*
 * Paints five 128 by 128 pictures out of plain shapes and hands them out as UI sprites. The
 * painters know nothing of the engine: each returns a finished canvas, and the public functions
 * below pass a painter with a texture key to kit::Painted. Later shapes cover earlier ones, so the
 * order of the calls is the layering, and y grows downwards, which is why a shadow has the larger
 * y.
 */
#include "content/engagement/RateArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/ProceduralTextures.h"
#include "screens/kit/PaintedSprite.h"

namespace content::rate_art {

namespace {

using engine::Color;
using engine::PixelCanvas;
using engine::Vec2;

constexpr Color kWhite{1, 1, 1, 1};

PixelCanvas PaintStarFull() {
    PixelCanvas c(128, 128);
    c.FillPolygon(kit::StarPoints({64, 70}, 60, 26), Color{0, 0, 0, 0.25f});  // soft drop shadow
    // The rim is white mixed with 35 percent of a dark gold, about (0.84, 0.79, 0.65); the smaller
    // white star painted next leaves it showing along the edge.
    c.FillPolygon(kit::StarPoints({64, 66}, 60, 26),
                  engine::Lerp(kWhite, Color{0.55f, 0.4f, 0, 1}, 0.35f));
    c.FillPolygon(kit::StarPoints({64, 66}, 52, 22), kWhite);
    c.FillEllipse({52, 48}, {14, 8}, Color{1, 1, 1, 0.9f});
    return c;
}

PixelCanvas PaintStarEmpty() {
    PixelCanvas c(128, 128);
    c.FillPolygon(kit::StarPoints({64, 70}, 60, 26), Color{0, 0, 0, 0.25f});
    c.FillPolygon(kit::StarPoints({64, 66}, 60, 26), Color{0.72f, 0.76f, 0.86f, 1});
    c.FillPolygon(kit::StarPoints({64, 66}, 50, 21), Color{0.30f, 0.36f, 0.52f, 1});
    return c;
}

PixelCanvas PaintStoreBadge() {
    PixelCanvas c(128, 128);
    const Color green = Color::Rgb(52, 168, 83);
    c.FillRoundedRect({14, 34}, {114, 120}, 16, Darker(green, 0.25f));
    c.FillRoundedRect({14, 30}, {114, 114}, 16, green);
    // The handle's centre lies 2 below the bag's top edge (32 against 30), so its lower half falls
    // on the bag; it has to come after the bag to show there.
    c.FillRing({64, 32}, 16, 24, Darker(green, 0.25f));
    const std::vector<Vec2> play{{50, 50}, {50, 96}, {90, 73}};
    c.FillPolygon(play, kWhite);
    return c;
}

PixelCanvas PaintAppStoreBadge() {
    PixelCanvas c(128, 128);
    const Color blue = Color::Rgb(24, 140, 240);
    c.FillRoundedRect({8, 8}, {120, 120}, 28, blue);
    c.StrokeLine({64, 28}, {36, 96}, 12, kWhite);
    c.StrokeLine({64, 28}, {92, 96}, 12, kWhite);
    // At y 76 the legs stand at about x 44 and 84, so the bar sticks out some 14 beyond each.
    c.StrokeLine({30, 76}, {98, 76}, 10, kWhite);
    return c;
}

// The game's own page: a gold star on an orange tile, no store's mark.
PixelCanvas PaintPageBadge() {
    PixelCanvas c(128, 128);
    const Color orange = Color::Rgb(236, 140, 30);
    c.FillRoundedRect({8, 12}, {120, 124}, 28, Color{0, 0, 0, 0.25f});
    c.FillRoundedRect({8, 8}, {120, 120}, 28, orange);
    c.FillPolygon(kit::StarPoints({64, 66}, 44, 19), Color::Rgb(255, 214, 64));
    c.FillPolygon(kit::StarPoints({64, 66}, 36, 15), Color::Rgb(255, 236, 140));
    return c;
}

}  // namespace

engine::UiSprite StarFull(engine::Engine& engine) {
    return kit::Painted(engine, "rate/star-full", PaintStarFull);
}
engine::UiSprite StarEmpty(engine::Engine& engine) {
    return kit::Painted(engine, "rate/star-empty", PaintStarEmpty);
}
engine::UiSprite StoreBadge(engine::Engine& engine) {
    return kit::Painted(engine, "rate/store", PaintStoreBadge);
}
engine::UiSprite PageBadge(engine::Engine& engine) {
    return kit::Painted(engine, "rate/page", PaintPageBadge);
}
engine::UiSprite AppStoreBadge(engine::Engine& engine) {
    return kit::Painted(engine, "rate/app-store", PaintAppStoreBadge);
}

}  // namespace content::rate_art
