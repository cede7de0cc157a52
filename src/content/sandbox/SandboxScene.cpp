/*
 * Builds the camera, track and car first, then the backdrop and the canvas. The order matters,
 * because the car must exist before the camera can be aimed at it, and the backdrop is laid out
 * round the place where the aimed camera stands. Each backdrop layer is a game object with a
 * SandboxParallax that moves it from then on, while the ground stays put and the car's pictures
 * hang on its physics objects. Ridges, clouds and trees come from sine formulas rather than random
 * numbers, so every run gives the same scenery.
 */
#include "content/sandbox/SandboxScene.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "content/sandbox/SandboxArt.h"
#include "content/sandbox/SandboxFollowCamera.h"
#include "content/sandbox/SandboxParallax.h"
#include "content/sandbox/SandboxTrack.h"
#include "content/sandbox/SandboxUi.h"
#include "content/sandbox/SandboxWheelDust.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StripRenderer.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Drawing layers, back to front.
enum Layer : int {
    kSky = -100,
    kSun = -95,
    kClouds = -90,
    kMountains = -80,
    kSnow = -79,  // and the shade under it
    kFarHills = -70,
    kNearHills = -60,
    kTrees = -59,
    kGround = -10,
    kGroundShade = -9,
    kGrass = -8,
    kDust = 5,
    kCarBody = 10,
    kWheels = 12,
};

constexpr float kStartX = 2;        // metres; where the rear wheel starts
constexpr float kBaseSize = 5.5f;   // the camera's orthographic size standing still
constexpr float kGroundDepth = 22;  // metres of ground drawn under the lowest surface point
constexpr size_t kChunkPoints =
    24;  // surface points per ground piece (pieces off screen are skipped)
// How far below the camera's centre each scenery layer reaches: far layers only down to where
// the next layer surely covers them, the nearest to below the view at its widest.
constexpr float kMountainsBottom = -3.5f;
constexpr float kFarHillsBottom = -5.5f;
constexpr float kNearHillsBottom = -10;

// A deterministic wobble for placing scenery.
float Wave(float x, float seed) {
    // Stays within -1 and 1, since both sines are halved; 0.5 + 0.5 * Wave, used for sizes below,
    // therefore lies between 0 and 1.
    return std::sin(x * 1.7f + seed) * 0.5f + std::sin(x * 0.63f + seed * 2.1f) * 0.5f;
}

SandboxParallax* Follow(GameObject* object, engine::Camera* camera, float follow) {
    auto* layer = object->AddComponent<SandboxParallax>();
    layer->camera = camera;
    layer->follow = follow;
    layer->baseSize = kBaseSize;
    return layer;
}

// A band under a ridge line down to a flat bottom, shaded from top at the highest point to
// low at the bottom, optionally textured. The colour follows the height alone, so the
// software rasterizer fills it a row at a time; it is drawn as the part above the ridge's
// lowest point and a plain rectangle below it, which keeps its triangles short.
void AddBand(GameObject* object, const std::vector<Vec2>& ridge, float bottom, Color top, Color low,
             int order, std::shared_ptr<engine::Texture> texture = nullptr) {
    // The ridge must hold at least one point, as front() is read here, and must run from left to
    // right, as its ends give the band's sides.
    float highest = bottom, lowest = ridge.front().y;
    for (Vec2 p : ridge) {
        highest = std::max(highest, p.y);
        lowest = std::min(lowest, p.y);
    }
    const auto shade = [&](float y) {
        // Runs from 0 at the highest point to 1 at the bottom: with highest 3 and bottom -3.5, a
        // point at -0.25 gets 3.25 / 6.5 = 0.5. The 1e-3 floor keeps a ridge lying flat on the
        // bottom from dividing by zero.
        return engine::ProceduralTextures::Mix(top, low,
                                               (highest - y) / std::max(highest - bottom, 1e-3f));
    };
    const auto add = [&](std::vector<Vec2> points) {
        std::vector<Color> colors;
        for (Vec2 p : points) colors.push_back(shade(p.y));
        auto* part = object->AddComponent<engine::PolygonRenderer>();
        part->SetPoints(std::move(points), std::move(colors));
        part->sortingOrder = order;
        part->texture = texture;
    };
    const float left = ridge.front().x, right = ridge.back().x;
    std::vector<Vec2> crest = ridge;
    // Right corner before left, so the outline goes on round from the ridge's end and doesn't
    // cross itself.
    crest.push_back({right, lowest});
    crest.push_back({left, lowest});
    add(std::move(crest));
    add({{left, lowest}, {right, lowest}, {right, bottom}, {left, bottom}});
}

engine::Camera* BuildCamera(engine::Engine& engine) {
    GameObject* object = engine.CreateObject("Main Camera");
    object->transform().localPosition = {0, 0, -10};
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = kBaseSize;
    camera->backgroundColor = Color::Rgb(135, 198, 243);
    object->AddComponent<SandboxFollowCamera>()->minSize = kBaseSize;
    return camera;
}

// eye must be the camera's settled position: objects are placed at eye plus an offset, and
// SandboxParallax works that offset out again when it starts.
void BuildSky(engine::Engine& engine, engine::Camera* camera, Vec2 eye) {
    // The sky: deep blue overhead to a pale horizon, in two bands coloured by corner (each
    // band's colour changes only from row to row, the cheapest gradient to fill).
    GameObject* sky = engine.CreateObject("Sky");
    sky->transform().localPosition = {eye.x, eye.y, 50};
    const Color overhead = Color::Rgb(58, 136, 214), middle = Color::Rgb(128, 194, 242),
                horizon = Color::Rgb(222, 242, 252);
    const float split = 0.1f;
    // Both bands have the middle colour at split, so the gradient runs on without a step. Together
    // they fill the square from -1 to 1 that coverView scales to the view.
    for (auto [top, bottom, high, low] :
         {std::tuple{1.0f, split, overhead, middle}, std::tuple{split, -1.0f, middle, horizon}}) {
        auto* band = sky->AddComponent<engine::PolygonRenderer>();
        band->SetPoints({{-1, top}, {-1, bottom}, {1, bottom}, {1, top}}, {high, low, low, high});
        band->sortingOrder = kSky;
    }
    Follow(sky, camera, 1)->coverView = true;

    GameObject* sun = engine.CreateObject("Sun");
    sun->transform().localPosition = {eye.x + 6.2f, eye.y + 3.4f, 49};
    engine::SpriteRenderer::Add(sun, SandboxArt::Sun(engine), {3.6f, 3.6f}, kSun);
    // At follow 1 the camera's movement cancels out and the scale equals the zoom, so the sun
    // keeps its place and size on the screen.
    Follow(sun, camera, 1);

    for (int i = 0; i < 7; ++i) {
        GameObject* cloud = engine.CreateObject("Cloud");
        const float width = 3.2f + 1.4f * (0.5f + 0.5f * Wave(i, 3));
        // Before the wobble the seven clouds span 6 * 8.3 = 49.8 m, which leaves 10.2 m round the
        // 60 m wrap, so the spacing stays fairly even. They start within 30 m of the eye, so none
        // has to wrap at once.
        cloud->transform().localPosition = {eye.x - 24 + i * 8.3f + 2 * Wave(i, 1),
                                            eye.y + 3.0f + 1.3f * Wave(i, 5), 48};
        engine::SpriteRenderer::Add(cloud, SandboxArt::Cloud(engine, i), {width, width / 2}, kClouds);
        auto* layer = Follow(cloud, camera, 0.97f);
        layer->drift = 0.25f + 0.1f * (i % 3);
        layer->wrapWidth = 60;
    }
}

// A ridge of peaks and valleys with rough slopes; the indices of the peaks come back too.
std::vector<Vec2> MountainRidge(std::vector<size_t>& peaks) {
    // Even corners are valleys (-0.1 to 1.3), odd ones peaks (2.0 to 4.2), so a peak stands above
    // the valleys beside it.
    std::vector<Vec2> corners;
    float x = -24;
    // The layer shifts by 0.08 of the camera's travel, about 32 m over a 400 m drive, so a ridge
    // ending near 90 still reaches well past the camera at the track's end.
    for (int i = 0; x < 90; ++i) {
        const bool peak = i % 2 == 1;
        corners.push_back({x, peak ? 3.1f + 1.1f * Wave(i, 0.7f) : 0.6f + 0.7f * Wave(i, 2.9f)});
        x += 3.4f + 1.8f * (0.5f + 0.5f * Wave(i, 4.1f));
    }
    std::vector<Vec2> ridge;
    // Each pair of corners yields its first corner and two points at one and two thirds of the
    // way, moved up or down by at most 0.22. Corner i thus sits at index 3 * i, and a peak's
    // valleys are three points away, which BuildMountains relies on.
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        if (i % 2 == 1) peaks.push_back(ridge.size());
        ridge.push_back(corners[i]);
        for (int k = 1; k < 3; ++k) {
            const Vec2 p = corners[i] + (corners[i + 1] - corners[i]) * (k / 3.0f);
            ridge.push_back({p.x, p.y + 0.22f * Wave(i * 3.0f + k, 5.3f)});
        }
    }
    ridge.push_back(corners.back());
    return ridge;
}

void BuildMountains(engine::Engine& engine, engine::Camera* camera, Vec2 eye) {
    GameObject* layer = engine.CreateObject("Mountains");
    layer->transform().localPosition = {eye.x, eye.y, 40};
    Follow(layer, camera, 0.92f);
    std::vector<size_t> peaks;
    const std::vector<Vec2> ridge = MountainRidge(peaks);
    const Color light = Color::Rgb(156, 178, 216), haze = Color::Rgb(196, 214, 238);
    AddBand(layer, ridge, kMountainsBottom, light, haze, kMountains);
    // The same top that AddBand finds for itself; with another one the shade's colours would not
    // match the band around them.
    float highest = kMountainsBottom;
    for (Vec2 p : ridge) highest = std::max(highest, p.y);
    const Color shadow = Color::Rgb(60, 72, 120);
    for (size_t peak : peaks) {
        // The shade reads three points to the left, so a smaller index would run off the ridge;
        // peaks close to the right end are left out too.
        if (peak < 3 || peak + 3 >= ridge.size()) continue;
        const Vec2 top = ridge[peak];
        // The slope away from the sun lies in shade, down to a line below the summit: the
        // band's own colours darkened, still following the height alone.
        std::vector<Vec2> shade{top};
        // Three points down the left slope, to the valley. For peak 3, k goes 2, 1, 0 and then
        // wraps to the largest size_t; k + 3 wraps back to 2, which is less than 3, and the loop
        // ends.
        for (size_t k = peak - 1; k + 3 >= peak; --k) shade.push_back(ridge[k]);
        shade.push_back({top.x - 0.6f, kMountainsBottom});
        std::vector<Color> colors;
        for (Vec2 p : shade) {
            const float t = (highest - p.y) / (highest - kMountainsBottom);
            colors.push_back(engine::ProceduralTextures::Mix(
                engine::ProceduralTextures::Mix(light, haze, t), shadow, 0.16f));
        }
        auto* dark = engine.CreateObject("Shade", layer)->AddComponent<engine::PolygonRenderer>();
        dark->SetPoints(std::move(shade), std::move(colors));
        dark->sortingOrder = kSnow;
        if (top.y < 2.7f) continue;
        // Snow from the summit down to a ragged line a little below it.
        const Vec2 left = ridge[peak - 1], right = ridge[peak + 1];
        const float drop = 0.75f;
        // The share of the slope segment that drops 0.75: half of it if the next point is 1.5
        // lower. A segment with a smaller drop is used whole, and the 0.01 floor keeps the divisor
        // positive.
        const Vec2 a = top + (left - top) * std::min(1.0f, drop / std::max(top.y - left.y, 0.01f));
        const Vec2 b =
            top + (right - top) * std::min(1.0f, drop / std::max(top.y - right.y, 0.01f));
        std::vector<Vec2> cap{a,
                              a + (b - a) * 0.3f + Vec2(0, 0.2f),
                              a + (b - a) * 0.5f - Vec2(0, 0.1f),
                              a + (b - a) * 0.75f + Vec2(0, 0.18f),
                              b,
                              top};
        auto* snow = engine.CreateObject("Snow", layer)->AddComponent<engine::PolygonRenderer>();
        snow->SetPoints(std::move(cap));
        snow->color = Color::Rgb(242, 246, 252);
        snow->sortingOrder = kSnow + 1;
    }
}

void BuildHills(engine::Engine& engine, engine::Camera* camera, Vec2 eye) {
    GameObject* far = engine.CreateObject("FarHills");
    far->transform().localPosition = {eye.x, eye.y, 30};
    Follow(far, camera, 0.8f);
    std::vector<Vec2> farRidge;
    // A 400 m drive shifts this layer by a fifth of that, 80 m, so the ridge runs to 120; the near
    // hills shift by 160 and run to 200.
    for (float x = -24; x <= 120; x += 1.6f)
        farRidge.push_back(
            {x, -0.2f + 1.0f * std::sin(x / 6.5f + 1) + 0.5f * std::sin(x / 2.9f + 2)});
    AddBand(far, farRidge, kFarHillsBottom, Color::Rgb(104, 164, 140), Color::Rgb(150, 196, 176),
            kFarHills);

    GameObject* near = engine.CreateObject("NearHills");
    near->transform().localPosition = {eye.x, eye.y, 20};
    Follow(near, camera, 0.6f);
    const auto height = [](float x) {
        return -1.0f + 0.8f * std::sin(x / 5.1f) + 0.45f * std::sin(x / 2.2f + 1);
    };
    std::vector<Vec2> nearRidge;
    for (float x = -24; x <= 200; x += 1.2f) nearRidge.push_back({x, height(x)});
    AddBand(near, nearRidge, kNearHillsBottom, Color::Rgb(92, 168, 88), Color::Rgb(120, 182, 118),
            kNearHills);
    for (int i = 0; i < 48; ++i) {
        const float x = -20 + i * 4.6f + 1.8f * Wave(i, 6);
        const bool pine = Wave(i, 8) > -0.2f;
        const float h = 1.2f + 0.4f * (0.5f + 0.5f * Wave(i, 9));
        GameObject* tree = engine.CreateObject(pine ? "Pine" : "Tree", near);
        // The ridge is straight between samples 1.2 m apart and so lies slightly under the curve
        // on crests; sinking the tree by 0.15 hides that gap. The position is local to the near
        // hills, so trees move and scale with them.
        tree->transform().localPosition = {x, height(x) - 0.15f, 0};
        engine::SpriteRenderer::Add(tree, SandboxArt::Tree(engine, pine), {h * 2 / 3, h}, kTrees, {0.5f, 0});
    }
}

// The visible ground along the physical surface, extended past the end walls as cliffs.
std::vector<Vec2> GroundSurface() {
    std::vector<Vec2> physical = SandboxTerrainPoints();
    std::vector<Vec2> surface(physical.begin() + 1, physical.end() - 1);  // without the walls
    const Vec2 first = surface.front(), last = surface.back();
    const float wall = physical.front().y - first.y;
    // The cliff face leans 0.5 m outwards from the wall's foot, which keeps x increasing along the
    // line, and the top runs on for another 39.5 m.
    surface.insert(surface.begin(),
                   {{first.x - 40, first.y + wall}, {first.x - 0.5f, first.y + wall}});
    surface.push_back({last.x + 0.5f, last.y + wall});
    surface.push_back({last.x + 40, last.y + wall});
    return surface;
}

void AddGrass(GameObject* ground, const std::vector<Vec2>& line,
              std::shared_ptr<engine::Texture> texture) {
    auto* grass = ground->AddComponent<engine::StripRenderer>();
    grass->SetPoints(line);
    grass->texture = std::move(texture);
    grass->thickness = 0.6f;
    grass->align = 0.45f;
    grass->textureLength = 2.2f;
    grass->sortingOrder = kGrass;
    // The turf's shadow on the dirt below it.
    auto* shadow = ground->AddComponent<engine::StripRenderer>();
    shadow->SetPoints(line);
    shadow->thickness = 0.6f;
    shadow->align = -0.3f;
    shadow->color = Color{0.18f, 0.09f, 0.03f, 0.3f};
    shadow->lowerColor = Color{0.18f, 0.09f, 0.03f, 0};
    shadow->sortingOrder = kGroundShade;
}

void BuildGround(engine::Engine& engine) {
    GameObject* ground = engine.CreateObject("Ground");
    const std::vector<Vec2> surface = GroundSurface();
    auto dirt = SandboxArt::Dirt(engine);
    // Pieces of the band under the surface; neighbours share their edge points.
    for (size_t start = 0; start + 1 < surface.size(); start += kChunkPoints) {
        const size_t end = std::min(start + kChunkPoints + 1, surface.size());
        const std::vector<Vec2> ridge(surface.begin() + static_cast<ptrdiff_t>(start),
                                      surface.begin() + static_cast<ptrdiff_t>(end));
        float lowest = ridge.front().y;
        for (Vec2 p : ridge) lowest = std::min(lowest, p.y);
        GameObject* piece = engine.CreateObject("GroundPiece", ground);
        // The bottom is set per piece, 22 m under its own lowest point, and the same white at top
        // and bottom leaves the band unshaded.
        AddBand(piece, ridge, lowest - kGroundDepth, Color{1, 1, 1, 1}, Color{1, 1, 1, 1}, kGround,
                dirt);
    }
    // Grass on the track and on the two cliff tops, not down the cliff faces.
    auto grass = SandboxArt::Grass(engine);
    AddGrass(ground, std::vector<Vec2>(surface.begin() + 2, surface.end() - 2), grass);
    AddGrass(ground, {surface[0], surface[1]}, grass);
    AddGrass(ground, {surface[surface.size() - 2], surface.back()}, grass);
}

engine::ParticleEmitter* AddDust(engine::Engine& engine, GameObject* wheel) {
    // Not a child of the wheel, unlike the exhaust under the body: a child would turn with the
    // spinning wheel. SandboxWheelDust is given the wheel and its radius instead.
    GameObject* object = engine.CreateObject("WheelDust");
    auto* dust = object->AddComponent<engine::ParticleEmitter>();
    dust->texture = SandboxArt::Puff(engine);
    dust->rate = 20;
    dust->lifetime = 0.7f;
    dust->speed = 2.6f;
    dust->spread = 50;
    dust->gravity = {0, -2.5f};
    dust->startSize = 0.3f;
    dust->endSize = 1.0f;
    dust->startColor = Color{0.52f, 0.37f, 0.22f, 0.9f};
    dust->endColor = Color{0.74f, 0.62f, 0.47f, 0};
    dust->shapeRadius = 0.1f;
    dust->emissionEnabled = false;
    dust->sortingOrder = kDust;
    dust->seed = 7;
    auto* follower = object->AddComponent<SandboxWheelDust>();
    follower->wheel = wheel;
    follower->radius = kSandboxCar.wheelRadius;
    return dust;
}

void AddExhaust(engine::Engine& engine, GameObject* body) {
    GameObject* pipe = engine.CreateObject("Exhaust", body);
    // In the body's frame, 0.32 m behind the chassis box's rear edge at -1.1, so the source of the
    // smoke tilts with the car.
    pipe->transform().localPosition = {-1.42f, -0.34f, 0};
    auto* smoke = pipe->AddComponent<engine::ParticleEmitter>();
    smoke->texture = SandboxArt::Puff(engine);
    smoke->rate = 9;
    smoke->lifetime = 1.2f;
    smoke->speed = 0.7f;
    smoke->angle = 165;
    smoke->spread = 30;
    smoke->gravity = {0, 0.7f};
    smoke->startSize = 0.12f;
    smoke->endSize = 0.6f;
    smoke->startColor = Color{0.55f, 0.56f, 0.6f, 0.5f};
    smoke->endColor = Color{0.85f, 0.86f, 0.9f, 0};
    smoke->sortingOrder = kDust;
    smoke->seed = 3;
}

void DressCar(engine::Engine& engine, const SandboxCar& car) {
    engine::SpriteRenderer::Add(car.body, SandboxArt::Car(engine), SandboxArt::kCarSize, kCarBody,
              SandboxArt::kCarPivot);
    const float d = 2 * kSandboxCar.wheelRadius;
    for (GameObject* wheel : {car.rearWheel, car.frontWheel}) {
        engine::SpriteRenderer::Add(wheel, SandboxArt::Wheel(engine), {d, d}, kWheels);
        AddDust(engine, wheel);
    }
    AddExhaust(engine, car.body);
}

}  // namespace

void BuildSandboxScene(engine::Engine& engine) {
    engine::Camera* camera = BuildCamera(engine);
    BuildSandboxTerrain(engine);
    BuildGround(engine);
    // The start is the rear wheel's centre: at x = 2 the ground is at 0, so its height is 0 + 0.42
    // + 0.02 = 0.44. The extra 2 cm keeps the tyre from starting inside the ground.
    const SandboxCar car = BuildSandboxCar(
        engine, {kStartX, SandboxGroundHeight(kStartX) + kSandboxCar.wheelRadius + 0.02f});
    DressCar(engine, car);
    auto* follow = camera->GetComponent<SandboxFollowCamera>();
    follow->target = car.body;
    // Snap needs the target, and eye must be read after it; read earlier, the backdrop would be
    // built round the camera's first place at the origin.
    follow->Snap();
    const Vec2 eye = camera->transform().position().xy();
    BuildSky(engine, camera, eye);
    BuildMountains(engine, camera, eye);
    BuildHills(engine, camera, eye);
    BuildSandboxUi(engine);
}

}  // namespace content
