/*
 * Paints cars and stages on a PixelCanvas and hands them out as sprites under a name made of id
 * and width. A car is measured in metres first, body and wheels together; then one scale and one
 * flip of y bring it into the frame. A stage is layered from back to front: sky, sun or planet,
 * two bands of hills, scenery with coins, then the ground. Track links terrain and picture:
 * TrackOf fixes its scale and baseline, and scenery and ground both ask its SurfaceAt where the
 * ground line runs, so they agree.
 */
#include "content/home/HomePictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/GameCatalog.h"
#include "content/TerrainGenerator.h"
#include "content/cars/CarArt.h"
#include "content/home/PictureBlit.h"
#include "content/stages/StageArt.h"
#include "engine/core/Engine.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Renderer.h"
#include "screens/kit/PaintedSprite.h"

namespace content {

using engine::Color;
using engine::PixelCanvas;
using engine::Vec2;
using TexturePtr = std::shared_ptr<engine::Texture>;

namespace {

// Taken off at both sides, so 0.92 of the width and height is left: a 320 x 160 picture gives the
// car at most 294.4 x 147.2 pixels.
constexpr float kCarMargin = 0.04f;  // share of the frame kept free around a car

// ---- cars

struct Box {
    // Starts inside out, so the first Add replaces both corners; size() has no meaning before
    // that.
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    void Add(Vec2 lo, Vec2 hi) {
        min = {std::min(min.x, lo.x), std::min(min.y, lo.y)};
        max = {std::max(max.x, hi.x), std::max(max.y, hi.y)};
    }
    Vec2 size() const { return max - min; }
};

TexturePtr PaintCar(engine::Engine& engine, const CarInfo& car, int width) {
    const int height =
        static_cast<int>(std::lround(static_cast<float>(width) / kHomePictureAspect));
    PixelCanvas canvas(width, height);
    const CarPicture body = CarArt::Body(engine, car);
    const TexturePtr wheel = CarArt::Wheel(engine, car);
    // Without body or wheel art the blank canvas goes out, before either texture is read below.
    if (!body.texture || !wheel) return canvas.ToTexture();
    // Everything in metres from the body's origin, y up.
    const Vec2 bodyMin{-body.pivot.x * body.size.x, -body.pivot.y * body.size.y};
    const Vec2 bodyMax = bodyMin + body.size;
    const float r = car.wheels.radius;
    Box box;
    box.Add(bodyMin, bodyMax);
    // A wheel's position is its centre, so it reaches r to each side. Wheels that stick out past
    // the body widen the box and shrink the whole car instead of being cut off.
    for (Vec2 w : {car.wheels.rear, car.wheels.front}) box.Add(w - Vec2{r, r}, w + Vec2{r, r});
    const float frameW = static_cast<float>(width) * (1 - 2 * kCarMargin);
    const float frameH = static_cast<float>(height) * (1 - 2 * kCarMargin);
    // The tighter direction decides, which keeps the car's proportions: a box of 4 x 1.6 m in a
    // 320 x 160 picture gives min(73.6, 92) = 73.6.
    const float scale = std::min(frameW / box.size().x, frameH / box.size().y);  // pixels per metre
    // Centred across, standing on the bottom of the frame.
    const float left = (static_cast<float>(width) - box.size().x * scale) / 2;
    const float floor = static_cast<float>(height) * (1 - kCarMargin);
    // Flips y: the box's lowest point lands on floor and higher points get smaller rows. That is
    // why the top left corners below are made from the least x and the greatest y.
    const auto toPixels = [&](Vec2 m) {
        return Vec2{left + (m.x - box.min.x) * scale, floor - (m.y - box.min.y) * scale};
    };
    // A soft shadow on the ground under the car.
    const Vec2 shadowMid = toPixels({(box.min.x + box.max.x) / 2, box.min.y});
    // The half height equals the bottom margin: in a picture 160 high the ellipse is centred on
    // row 153.6 and ends at 160, the picture's edge.
    const Vec2 shadowRadii{box.size().x * scale * 0.5f, static_cast<float>(height) * 0.04f};
    canvas.FillEllipse(shadowMid, shadowRadii, Color{0, 0, 0, 0.28f});
    const Vec2 topLeft = toPixels({bodyMin.x, bodyMax.y}),
               bottomRight = toPixels({bodyMax.x, bodyMin.y});
    picture::Draw(canvas, *body.texture, topLeft, bottomRight);
    // The wheels go over the body, as in the race.
    for (Vec2 w : {car.wheels.rear, car.wheels.front})
        picture::Draw(canvas, *wheel, toPixels(w + Vec2{-r, r}), toPixels(w + Vec2{r, -r}));
    return canvas.ToTexture();
}

// ---- stages

// How much of the track a stage picture shows, metres; and where the view starts.
constexpr float kViewMetres = 90;
constexpr float kViewStart = 140;

float Ridge(float x, float seed, float wavelength) {
    // The weights add up to 1, so the result stays between -1 and 1 and a caller's factor is the
    // largest swing of its ridge.
    return std::sin(x / wavelength + seed) * 0.55f +
           std::sin(x / (wavelength * 0.43f) + seed * 2.1f) * 0.3f +
           std::sin(x / (wavelength * 0.19f) + seed * 0.7f) * 0.15f;
}

// A band of hills: everything under the ridge line y(x) (pixels, y down), in colour.
void PaintHills(PixelCanvas& canvas, const std::function<float(float)>& ridgeAt, Color top,
                Color low) {
    const float h = static_cast<float>(canvas.height());
    for (int x = 0; x < canvas.width(); ++x) {
        const float ridge = ridgeAt(static_cast<float>(x) + 0.5f);
        for (int y = std::max(0, static_cast<int>(ridge) - 1); y < canvas.height(); ++y) {
            // The share of the pixel below the ridge, for a soft edge. With the ridge at 10.3, row
            // 9 gets 0, row 10 gets 0.7 and row 11 gets 1.
            const float coverage = engine::Clamp01(static_cast<float>(y) + 0.5f - ridge + 0.5f);
            canvas.Blend(
                x, y,
                engine::Lerp(top, low,
                             engine::Clamp01((static_cast<float>(y) - ridge) / (h * 0.35f))),
                coverage);
        }
    }
}

void PaintSky(PixelCanvas& canvas, const StageTheme& theme) {
    for (int y = 0; y < canvas.height(); ++y) {
        // Dividing by height - 1 gives the last row exactly skyBottom; the canvas needs at least
        // two rows for it.
        const Color c =
            engine::Lerp(theme.skyTop, theme.skyBottom,
                         static_cast<float>(y) / static_cast<float>(canvas.height() - 1));
        for (int x = 0; x < canvas.width(); ++x) canvas.Set(x, y, c);
    }
}

void PaintSkyLight(engine::Engine& engine, PixelCanvas& canvas, StageKind kind) {
    const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    if (kind == StageKind::Moon) {
        const TexturePtr glow = StageArt::Glow(engine);
        for (int i = 0; i < 24; ++i) {
            // Fixed multiples without their whole part scatter the stars with no random numbers,
            // so repainting gives the same sky: x runs 0, 0.38, 0.76, 0.15 of the width.
            const float x = std::fmod(static_cast<float>(i) * 0.381966f, 1.0f) * w;
            const float y = std::fmod(static_cast<float>(i) * 0.7548776f, 1.0f) * h * 0.5f;
            const float s = h * (0.015f + 0.01f * static_cast<float>(i % 3));
            picture::Draw(canvas, *glow, {x - s, y - s}, {x + s, y + s}, Color{1, 1, 1, 0.9f});
        }
        const float p = h * 0.36f;
        picture::Draw(canvas, *StageArt::Planet(engine), {w * 0.74f - p / 2, h * 0.06f},
                      {w * 0.74f + p / 2, h * 0.06f + p});
        return;
    }
    const TexturePtr glow = StageArt::Glow(engine);
    // The disc ends at 0.28 of the height. The far hills, painted later, rise to 0.32 at most and
    // so leave it uncovered.
    const Vec2 sun{w * 0.8f, h * 0.2f};
    picture::Draw(canvas, *glow, sun - Vec2{h * 0.3f, h * 0.3f}, sun + Vec2{h * 0.3f, h * 0.3f},
                  Color{1, 0.95f, 0.7f, 0.7f});
    canvas.FillCircle(sun, h * 0.08f, Color::Rgb(255, 244, 200));
}

struct Track {
    std::vector<Vec2> ground;
    float metresToPixels = 1;
    float baseline = 0;  // pixel row of height 0
    float top = 0;       // highest ground in view, metres
    float SurfaceAt(float px) const {
        // Column 160 of a picture 320 wide is 45 m into the view, so the height is read at 185 m.
        return baseline - HeightAt(ground, kViewStart + px / metresToPixels) * metresToPixels;
    }
};

Track TrackOf(const StageInfo& stage, const PixelCanvas& canvas) {
    TerrainParams terrain = stage.terrain;
    // Cuts a copy to 250 m, 20 m past the end of the view; a shorter stage keeps its own length.
    terrain.length = std::min(terrain.length, kViewStart + kViewMetres + 20);
    Track t;
    t.ground = GenerateTerrain(terrain);
    t.metresToPixels = static_cast<float>(canvas.width()) / kViewMetres;
    float lo = 1e9f, hi = -1e9f;
    for (float x = kViewStart; x <= kViewStart + kViewMetres; x += 1) {
        lo = std::min(lo, HeightAt(t.ground, x));
        hi = std::max(hi, HeightAt(t.ground, x));
    }
    // The ground's middle sits at two thirds of the picture's height.
    t.baseline = static_cast<float>(canvas.height()) * 0.7f + (lo + hi) / 2 * t.metresToPixels;
    t.top = hi;
    return t;
}

void PaintGround(engine::Engine& engine, PixelCanvas& canvas, const StageInfo& stage,
                 StageKind kind, const Track& t) {
    const TexturePtr ground = StageArt::Ground(engine, stage.theme, kind);
    const float tile = static_cast<float>(canvas.height()) * 0.5f;
    // The callback is the coverage of a pixel, by the same half-pixel rule as the hills, so the
    // tiles end softly along the ground line.
    picture::Tile(canvas, *ground, tile, {0, 0}, [&t](int x, int y) {
        return engine::Clamp01(static_cast<float>(y) + 0.5f -
                               t.SurfaceAt(static_cast<float>(x) + 0.5f) + 0.5f);
    });
    // The surface band (grass, sand, snow, dust) follows the ground line.
    const TexturePtr edge = StageArt::Edge(engine, stage.theme, kind);
    const float band = static_cast<float>(canvas.height()) * 0.11f;
    const float bandWidth =
        band * static_cast<float>(edge->width()) / static_cast<float>(edge->height());
    for (int x = 0; x < canvas.width(); ++x) {
        const float surface = t.SurfaceAt(static_cast<float>(x) + 0.5f);
        // Shifted up so that the line at kEdgeLine within the art falls on the surface.
        const float top = surface - band * StageArt::kEdgeLine;
        const float u = std::fmod(static_cast<float>(x) / bandWidth, 1.0f);
        for (int y = std::max(0, static_cast<int>(top));
             y < std::min(canvas.height(), static_cast<int>(top + band) + 1); ++y) {
            const float v = (static_cast<float>(y) + 0.5f - top) / band;
            // The row range is rounded outwards, so rows with their centre outside the band are
            // dropped here.
            if (v < 0 || v > 1) continue;
            canvas.Blend(x, y, picture::Sample(*edge, u, v));
        }
    }
}

void PaintScenery(engine::Engine& engine, PixelCanvas& canvas, StageKind kind, const Track& t) {
    const float h = static_cast<float>(canvas.height()), w = static_cast<float>(canvas.width());
    const float tall = h * 0.42f, wide = tall * StageArt::DecorAspect(kind, 0);
    for (const auto& [at, variant] :
         {std::pair{0.12f, 0}, std::pair{0.58f, 1}, std::pair{0.9f, 2}}) {
        const float x = at * w;
        // The foot is sunk a little below the surface; the ground is painted afterwards and covers
        // it.
        const float foot = t.SurfaceAt(x) + h * 0.02f;
        picture::Draw(canvas, *StageArt::Decor(engine, kind, variant), {x - wide / 2, foot - tall},
                      {x + wide / 2, foot});
    }
    // A row of coins over the next rise, as the race lays them out.
    const TexturePtr coin = StageArt::Coin(engine);
    const float c = h * 0.09f;
    for (int i = 0; i < 4; ++i) {
        // Coins are 14.4 pixels wide and 19.2 apart at width 320, so they do not touch.
        const float x = w * (0.3f + 0.06f * static_cast<float>(i));
        const float y = t.SurfaceAt(x) - h * 0.12f;
        picture::Draw(canvas, *coin, {x - c / 2, y - c}, {x + c / 2, y});
    }
}

TexturePtr PaintStage(engine::Engine& engine, const StageInfo& stage, int width) {
    const int height =
        static_cast<int>(std::lround(static_cast<float>(width) / kHomePictureAspect));
    PixelCanvas canvas(width, height);
    const StageKind kind = KindOf(stage.theme);
    const float h = static_cast<float>(height);
    PaintSky(canvas, stage.theme);
    PaintSkyLight(engine, canvas, kind);
    // The remainder keeps the phase small; a large one would drown the change in x in float
    // rounding.
    const float seed = static_cast<float>(stage.terrain.seed % 97);
    PaintHills(
        canvas, [&](float x) { return h * (0.42f + 0.1f * Ridge(x / h * 3, seed, 1.3f)); },
        stage.theme.hillsFar, engine::Lerp(stage.theme.hillsFar, stage.theme.skyBottom, 0.35f));
    PaintHills(
        canvas, [&](float x) { return h * (0.56f + 0.07f * Ridge(x / h * 3, seed + 5, 0.8f)); },
        stage.theme.hillsNear, engine::Lerp(stage.theme.hillsNear, stage.theme.groundDark, 0.3f));
    const Track track = TrackOf(stage, canvas);
    PaintScenery(engine, canvas, kind, track);
    PaintGround(engine, canvas, stage, kind, track);
    return canvas.ToTexture();
}

}  // namespace

engine::UiSprite CarPortrait(engine::Engine& engine, const CarInfo& car, int width) {
    // The width is part of the name, as in "home/car3-320", so sizes do not share a picture. The
    // painter holds car by reference and must not be kept beyond that object's life.
    return kit::Written(engine, "home/car" + std::to_string(car.id) + "-" + std::to_string(width),
                        [&engine, &car, width] { return PaintCar(engine, car, width); });
}

engine::UiSprite StageThumbnail(engine::Engine& engine, const StageInfo& stage, int width) {
    return kit::Written(engine,
                        "home/stage" + std::to_string(stage.id) + "-" + std::to_string(width),
                        [&engine, &stage, width] { return PaintStage(engine, stage, width); });
}

}  // namespace content
