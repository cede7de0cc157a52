#include "content/stages/StageBackdrop.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/stages/BackdropRig.h"
#include "content/stages/RidgeBand.h"
#include "content/stages/SkyDisc.h"
#include "content/stages/SkyGradient.h"
#include "content/stages/StageArt.h"
#include "content/stages/StageContext.h"
#include "content/stages/StarField.h"
#include "content/stages/ViewCover.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/SpriteRenderer.h"
#include "race/OrthoParallax.h"
#include "race/OrvBackgroundMoving.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// How far each group lags behind the camera sideways (OrvBackgroundMoving factors: 0 moves
// with the camera, -1 stays in the world) and how much it follows the camera's height.
constexpr float kFarLag = -0.07f;
constexpr float kNearLag = -0.18f;
constexpr float kFarRise = 0.93f;
constexpr float kNearRise = 0.82f;
// Clouds and stars take this share of the camera's velocity (OrthoParallax factors).
constexpr float kHighCloudsFollow = 0.95f;
constexpr float kLowCloudsFollow = 0.88f;
constexpr float kStarsFollow = 0.97f;
constexpr float kLayerBottom =
    -48;  // metres under the camera's first height; the layers reach this low
constexpr float kViewReach =
    45;  // metres of layer needed on each side of the camera at the widest zoom
constexpr float kFarBase =
    1.4f;  // metres the far range's valleys sit above the camera's first height
constexpr float kNearBase = 2.2f;  // metres the near hills are raised by

float Wave(float x, float seed) {
    return std::sin(x * 1.7f + seed) * 0.5f + std::sin(x * 0.63f + seed * 2.1f) * 0.5f;
}

// Metres of layer a lag needs so the camera never runs off its end over the whole track.
float LayerSpan(const StageContext& stage, float lag) {
    const float travel = stage.ground.back().x - stage.ground.front().x;
    return std::fabs(lag) * travel + 2 * kViewReach;
}

// The ridge of a far range of the stage's kind from x0 to x1, its valleys at lift; peaks, when
// given, gets the index of each summit (of each butte, its top's left corner).
std::vector<Vec2> FarRidge(StageKind kind, float x0, float x1, float seed, float lift,
                           std::vector<size_t>* peaks) {
    std::vector<Vec2> ridge;
    float x = x0;
    for (int i = 0; x < x1 + 30; ++i) {
        const float r = 0.5f + 0.5f * Wave(i * 1.3f, seed);
        const float s = 0.5f + 0.5f * Wave(i * 0.7f, seed + 3);
        switch (kind) {
            case StageKind::Desert: {
                // Buttes: a slope of scree, a cliff, a flat top, a cliff, scree, low ground.
                const float h = lift + 2.2f + 3.6f * r, w = 4 + 12 * s,
                            scree = lift + 0.35f * (h - lift);
                ridge.push_back({x, lift - 0.5f});
                ridge.push_back({x + 2.2f, scree});
                if (peaks) peaks->push_back(ridge.size());
                ridge.push_back({x + 2.7f, h});
                ridge.push_back({x + 2.7f + w, h + 0.15f * Wave(i, seed)});
                ridge.push_back({x + 3.2f + w, scree + 0.2f});
                ridge.push_back({x + 5.4f + w, lift - 0.3f});
                x += 6 + w + 12 * r;
                break;
            }
            case StageKind::Moon: {
                // Worn crater rims: low humps with a dip in the middle.
                const float h = lift + 1.2f + 2.2f * r, w = 8 + 10 * s;
                ridge.push_back({x, lift});
                ridge.push_back({x + w * 0.25f, h});
                ridge.push_back({x + w * 0.5f, h - 0.8f});
                ridge.push_back({x + w * 0.75f, h + 0.3f});
                ridge.push_back({x + w, lift + 0.2f});
                x += w + 3 + 6 * r;
                break;
            }
            default: {
                const bool snow = kind == StageKind::Snow;
                const float peak = lift + (snow ? 4.5f + 4.0f * r : 3.2f + 2.8f * r);
                const float valley = lift + (snow ? 1.2f : 0.8f) + 1.2f * s;
                if (peaks) peaks->push_back(ridge.size() + 2);
                const float w = (snow ? 9 : 12) + 10 * s;
                ridge.push_back({x, valley});
                ridge.push_back(
                    {x + w * 0.3f, valley + (peak - valley) * (0.55f + 0.1f * Wave(i, seed + 5))});
                ridge.push_back({x + w * 0.5f, peak});
                ridge.push_back(
                    {x + w * 0.68f, valley + (peak - valley) * (0.6f + 0.1f * Wave(i, seed + 7))});
                x += w;
                break;
            }
        }
    }
    return ridge;
}

// Breaks the straight slopes of a ridge with small bumps; the corners (and so the peaks'
// indices) are kept, every segment gets two points in between.
std::vector<Vec2> Roughen(const std::vector<Vec2>& corners, std::vector<size_t>* peaks,
                          float seed) {
    std::vector<Vec2> ridge;
    for (size_t i = 0; i < corners.size(); ++i) {
        ridge.push_back(corners[i]);
        if (i + 1 == corners.size()) break;
        for (int k = 1; k < 3; ++k) {
            const Vec2 p = corners[i] + (corners[i + 1] - corners[i]) * (k / 3.0f);
            ridge.push_back({p.x, p.y + 0.28f * Wave(i * 3.0f + k, seed)});
        }
    }
    if (peaks)
        for (size_t& peak : *peaks) peak *= 3;
    return ridge;
}

// Snow on the peaks of a ridge: from each summit down its slopes to drop metres below it,
// with a ragged lower edge.
void AddSnowCaps(StageContext& stage, GameObject* layer, const std::vector<Vec2>& ridge,
                 const std::vector<size_t>& peaks, float minHeight, float drop) {
    for (size_t peak : peaks) {
        if (peak == 0 || peak + 1 >= ridge.size() || ridge[peak].y < minHeight) continue;
        const float line = ridge[peak].y - drop;
        // Walks down one side to where the slope crosses the snow line.
        const auto side = [&](int step, std::vector<Vec2>& out) {
            for (size_t i = peak; i > 0 && i + 1 < ridge.size();
                 i = static_cast<size_t>(static_cast<long>(i) + step)) {
                const Vec2 here = ridge[i],
                           next = ridge[static_cast<size_t>(static_cast<long>(i) + step)];
                if (next.y <= line) {
                    out.push_back(here + (next - here) *
                                             ((here.y - line) / std::max(here.y - next.y, 1e-3f)));
                    return;
                }
                out.push_back(next);
            }
        };
        std::vector<Vec2> left, right;
        side(-1, left);
        side(1, right);
        if (left.empty() || right.empty()) continue;
        std::vector<Vec2> cap(left.rbegin(), left.rend());
        cap.insert(cap.begin() + static_cast<ptrdiff_t>(cap.size()), ridge[peak]);
        cap.insert(cap.end(), right.begin(), right.end());
        const Vec2 a = cap.front(), b = cap.back();
        for (float t : {0.75f, 0.5f, 0.25f})
            cap.push_back(a + (b - a) * t + Vec2(0, (t == 0.5f ? -0.2f : 0.25f) * drop / 2));
        auto* snow =
            stage.engine.CreateObject("Snow", layer)->AddComponent<engine::PolygonRenderer>();
        snow->SetPoints(std::move(cap));
        snow->color = Color::Rgb(246, 249, 255);
        snow->sortingOrder = kFarCapLayer;
        stage.culler->Add(stage.culler->AddChunk(a.x, b.x, layer), snow, a.x, b.x);
    }
}

// A darker layer of rock across each butte, between its cliffs.
void AddStrata(StageContext& stage, GameObject* layer, const std::vector<Vec2>& ridge,
               const std::vector<size_t>& tops, Color colour) {
    for (size_t k : tops) {
        if (k == 0 || k + 2 >= ridge.size()) continue;
        const Vec2 leftFoot = ridge[k - 1], leftTop = ridge[k], rightTop = ridge[k + 1],
                   rightFoot = ridge[k + 2];
        const auto along = [](Vec2 a, Vec2 b, float t) { return a + (b - a) * t; };
        std::vector<Vec2> band{along(leftTop, leftFoot, 0.28f), along(rightTop, rightFoot, 0.22f),
                               along(rightTop, rightFoot, 0.42f), along(leftTop, leftFoot, 0.5f)};
        auto* strata =
            stage.engine.CreateObject("Strata", layer)->AddComponent<engine::PolygonRenderer>();
        const float x0 = leftFoot.x, x1 = rightFoot.x;
        strata->SetPoints(std::move(band));
        strata->color = colour;
        strata->sortingOrder = kFarCapLayer;
        stage.culler->Add(stage.culler->AddChunk(x0, x1, layer), strata, x0, x1);
    }
}

float Highest(const std::vector<Vec2>& ridge) {
    float top = -1e9f;
    for (Vec2 p : ridge) top = std::max(top, p.y);
    return top;
}

// One band of a layer under its ridge, shaded from the ridge's top down to the layer's bottom.
RidgeBand* AddLayerBand(StageContext& stage, GameObject* layer, const std::vector<Vec2>& ridge,
                        Color top, Color low, int order) {
    auto* band = stage.engine.CreateObject("Band", layer)->AddComponent<RidgeBand>();
    band->ridge = ridge;
    band->topColour = top;
    band->lowColour = low;
    band->topY = Highest(ridge);
    band->lowY = kLayerBottom;
    band->bottomY = kLayerBottom;
    band->ground = stage.profile;
    band->sortingOrder = order;
    return band;
}

// A group of layers: a rig that rises with the camera, a root inside it that lags sideways.
GameObject* MakeLayerGroup(StageContext& stage, const std::string& name, Vec2 eye, float lag,
                           float rise) {
    GameObject* rig = stage.engine.CreateObject(name + "Rig");
    rig->transform().localPosition = {0, eye.y, 0};
    auto* riser = rig->AddComponent<BackdropRig>();
    riser->camera = stage.camera;
    riser->share = rise;
    GameObject* layer = stage.engine.CreateObject(name, rig);
    layer->transform().localPosition = {eye.x, 0, 0};
    auto* mover = rig->AddComponent<OrvBackgroundMoving>();
    mover->cam = stage.camera;
    mover->bg = {layer};
    mover->speedOverCam = {lag};
    mover->target = stage.camera->gameObject();
    mover->pivotBG = rig;
    return layer;
}

void BuildSky(StageContext& stage, RidgeBand* horizon) {
    const StageTheme& theme = stage.stage.theme;
    GameObject* sky = stage.engine.CreateObject("Sky");
    sky->transform().localPosition = {0, 0, 60};
    auto* gradient = sky->AddComponent<SkyGradient>();
    gradient->top = theme.skyTop;
    gradient->middle = engine::Lerp(theme.skyTop, theme.skyBottom, 0.55f);
    gradient->horizon = theme.skyBottom;
    gradient->front = horizon;
    gradient->sortingOrder = kSkyLayer;
    sky->AddComponent<ViewCover>()->camera = stage.camera;
    // The sun or the planet keeps its place on the screen: it is a part of the sky.
    GameObject* sun = stage.engine.CreateObject("Sun", sky);
    auto* sprite = sun->AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = kSunLayer;
    float size = 0.42f;
    switch (stage.kind) {
        case StageKind::Hills:
            sprite->sprite.texture = StageArt::Sun(stage.engine);
            sun->transform().localPosition = {0.6f, 0.55f, 0};
            break;
        case StageKind::Desert:
            sprite->sprite.texture = StageArt::Sun(stage.engine);
            sprite->color = Color::Rgb(255, 214, 150);
            sun->transform().localPosition = {0.36f, 0.52f, 0};
            size = 0.62f;
            break;
        case StageKind::Snow:
            sprite->sprite.texture = StageArt::Sun(stage.engine);
            sprite->color = Color::Rgb(255, 255, 240, 220);
            sun->transform().localPosition = {-0.35f, 0.62f, 0};
            size = 0.34f;
            break;
        case StageKind::Moon:
            sprite->sprite.texture = StageArt::Planet(stage.engine);
            sun->transform().localPosition = {0.55f, 0.58f, 0};
            size = 0.36f;
            break;
    }
    auto* disc = sun->AddComponent<SkyDisc>();
    disc->camera = stage.camera;
    disc->sprite = sprite;
    disc->height = size;
    disc->LateUpdate();  // round from the first frame
}

// The pale range far behind and the main range; returns the two bands, farthest first.
std::pair<RidgeBand*, RidgeBand*> BuildFarLayers(StageContext& stage, Vec2 eye) {
    const StageTheme& theme = stage.stage.theme;
    GameObject* layer = MakeLayerGroup(stage, "FarLayer", eye, kFarLag, kFarRise);
    const float span = LayerSpan(stage, kFarLag);
    const float seed = static_cast<float>(stage.stage.terrain.seed % 97);
    // A pale range far behind, then the main range with its snow.
    const bool rough = stage.kind != StageKind::Desert;
    std::vector<Vec2> distant =
        FarRidge(stage.kind, -kViewReach - 20, span, seed + 11, 2.8f, nullptr);
    if (rough) distant = Roughen(distant, nullptr, seed + 2);
    const Color haze = engine::Lerp(theme.hillsFar, theme.skyBottom, 0.5f);
    RidgeBand* far = AddLayerBand(stage, layer, distant, haze,
                                  engine::Lerp(haze, theme.skyBottom, 0.3f), kFarRangeLayer);
    std::vector<size_t> peaks;
    std::vector<Vec2> ridge = FarRidge(stage.kind, -kViewReach, span, seed, kFarBase, &peaks);
    if (rough) ridge = Roughen(ridge, &peaks, seed + 5);
    // Desert rock stands out warm and dark against the bright sky.
    const Color main = stage.kind == StageKind::Desert
                           ? engine::Lerp(theme.hillsFar, Color::Rgb(150, 70, 50), 0.35f)
                           : theme.hillsFar;
    RidgeBand* range = AddLayerBand(stage, layer, ridge, main,
                                    engine::Lerp(main, theme.skyBottom, 0.4f), kFarLayer);
    if (stage.kind == StageKind::Desert)
        AddStrata(stage, layer, ridge, peaks, engine::Lerp(main, Color::Rgb(110, 50, 40), 0.3f));
    if (stage.kind == StageKind::Hills || stage.kind == StageKind::Snow) {
        AddSnowCaps(stage, layer, ridge, peaks,
                    kFarBase + (stage.kind == StageKind::Snow ? 4 : 4.6f),
                    stage.kind == StageKind::Snow ? 2.2f : 1.0f);
    }
    return {far, range};
}

// The near hills' shape at x, metres.
float NearShape(StageKind kind, float x) {
    switch (kind) {
        case StageKind::Desert: {
            // Dunes: long gentle windward slopes and shorter lee sides.
            const float t = x / 26.0f;
            const float saw = t - std::floor(t);
            return -2.4f + 1.8f * std::sin(engine::kPi * std::pow(saw, 0.7f)) +
                   0.4f * std::sin(x / 9.0f);
        }
        case StageKind::Moon:
            return -1.5f + 0.9f * std::sin(x / 7.0f) + 0.5f * std::sin(x / 3.1f + 1);
        case StageKind::Snow:
            return -1.0f + 1.2f * std::sin(x / 6.0f) + 0.5f * std::sin(x / 2.7f + 1);
        case StageKind::Hills:
            break;
    }
    return -1.2f + 1.0f * std::sin(x / 5.5f) + 0.45f * std::sin(x / 2.3f + 1);
}

// The near hills' height at x, metres above the camera's first height.
float NearHeight(StageKind kind, float x) {
    return kNearBase + NearShape(kind, x);
}

RidgeBand* BuildNearLayer(StageContext& stage, Vec2 eye) {
    const StageTheme& theme = stage.stage.theme;
    GameObject* layer = MakeLayerGroup(stage, "NearLayer", eye, kNearLag, kNearRise);
    const float span = LayerSpan(stage, kNearLag);
    std::vector<Vec2> ridge;
    for (float x = -kViewReach; x <= span; x += 0.8f)
        ridge.push_back({x, NearHeight(stage.kind, x)});
    // Snowy hills read as snow in front of the blue range.
    const Color top = stage.kind == StageKind::Snow
                          ? engine::Lerp(theme.hillsNear, Color{1, 1, 1, 1}, 0.6f)
                          : theme.hillsNear;
    RidgeBand* band = AddLayerBand(
        stage, layer, ridge, top, engine::Lerp(theme.hillsNear, theme.skyBottom, 0.3f), kNearLayer);
    // Small scenery on the hills, hazed towards the sky.
    const Color haze = engine::Lerp(Color{1, 1, 1, 1}, theme.skyBottom, 0.45f);
    const int variants = StageArt::DecorVariants(stage.kind);
    for (int i = 0; - kViewReach + i * 5.3f < span; ++i) {
        const float x = -kViewReach + i * 5.3f + 2 * Wave(i, 4);
        if (Wave(i, 9) < -0.3f) continue;
        int variant = (i * 7 + 3) % variants;
        if (stage.kind == StageKind::Snow && variant == 2) variant = 0;  // no snowmen far away
        if (stage.kind == StageKind::Moon && variant == 3) variant = 1;
        const float height =
            (stage.kind == StageKind::Moon ? 1.4f : 1.7f) + 0.6f * (0.5f + 0.5f * Wave(i, 2));
        const float width = height * StageArt::DecorAspect(stage.kind, variant);
        GameObject* decor = stage.engine.CreateObject("Decor", layer);
        decor->transform().localPosition = {x, NearHeight(stage.kind, x) - 0.15f, 0};
        auto* sprite = decor->AddComponent<engine::SpriteRenderer>();
        sprite->sprite.texture = StageArt::Decor(stage.engine, stage.kind, variant);
        sprite->sprite.size = {width, height};
        sprite->sprite.pivot = {0.5f, 0.02f};
        sprite->color = haze;
        sprite->sortingOrder = kNearDecorLayer;
        stage.culler->Add(stage.culler->AddChunk(x - width, x + width, layer), sprite, x - width,
                          x + width);
    }
    return band;
}

void AddCloudLayer(StageContext& stage, OrthoParallax& parallax, GameObject* rig, Vec2 eye,
                   float follow, float scale, Color tint, int seed) {
    BGLayer layer;
    layer.speedOverCam = follow;
    const float span =
        std::fabs(1 - follow) * (stage.ground.back().x - stage.ground.front().x) + 2 * kViewReach;
    const float gap = stage.kind == StageKind::Desert ? 46.0f : 20.0f;
    for (int i = 0; - kViewReach + i * gap < span; ++i) {
        GameObject* cloud = stage.engine.CreateObject("Cloud", rig);
        const float width = scale * (4.2f + 2.0f * (0.5f + 0.5f * Wave(i, seed)));
        cloud->transform().localPosition = {
            eye.x - kViewReach + i * gap + 6 * Wave(i, seed + 1),
            4.5f + 2.2f * (0.5f + 0.5f * Wave(i, seed + 5)) + 2 * (1 - scale), 0};
        auto* sprite = cloud->AddComponent<engine::SpriteRenderer>();
        sprite->sprite.texture = StageArt::Cloud(stage.engine, i + seed);
        sprite->sprite.size = {width, width / 2};
        sprite->color = tint;
        sprite->sortingOrder = kCloudsLayer;
        layer.bgs.emplace_back(cloud);
    }
    parallax.BGLayers.push_back(std::move(layer));
}

void AddStars(StageContext& stage, OrthoParallax& parallax, GameObject* rig, Vec2 eye) {
    GameObject* object = stage.engine.CreateObject("Stars", rig);
    object->transform().localPosition = {eye.x, 0, 0};
    auto* stars = object->AddComponent<StarField>();
    stars->texture = StageArt::Glow(stage.engine);
    stars->sortingOrder = kStarsLayer;
    const float span =
        (1 - kStarsFollow) * (stage.ground.back().x - stage.ground.front().x) + 2 * kViewReach;
    const int count = static_cast<int>(span * 2.2f);
    for (int i = 0; i < count; ++i) {
        const float a = engine::ProceduralTextures::TileNoise(i * 0.37f, 0.5f, 4096, 9);
        const float b = engine::ProceduralTextures::TileNoise(i * 0.53f, 7.5f, 4096, 13);
        StarField::Star star;
        star.position = {-kViewReach + span * (i + 0.5f * a) / count, -3 + 22 * b};
        star.size =
            0.12f +
            0.3f * std::pow(engine::ProceduralTextures::TileNoise(i * 0.91f, 3.5f, 4096, 5), 3.0f);
        star.brightness = 0.5f + 0.5f * a;
        star.phase = i * 1.3f;
        stars->stars.push_back(star);
    }
    BGLayer layer;
    layer.speedOverCam = kStarsFollow;
    layer.bgs.emplace_back(object);
    parallax.BGLayers.push_back(std::move(layer));
}

void BuildSkyLayers(StageContext& stage, Vec2 eye) {
    auto* parallax = stage.camera->gameObject()->AddComponent<OrthoParallax>();
    parallax->cam = stage.camera;
    GameObject* rig = stage.engine.CreateObject("SkyRig");
    rig->transform().localPosition = {0, eye.y, 0};
    auto* riser = rig->AddComponent<BackdropRig>();
    riser->camera = stage.camera;
    riser->share = stage.kind == StageKind::Moon ? 1.0f : 0.96f;
    switch (stage.kind) {
        case StageKind::Moon:
            AddStars(stage, *parallax, rig, eye);
            break;
        case StageKind::Desert:
            AddCloudLayer(stage, *parallax, rig, eye, kHighCloudsFollow, 0.8f,
                          Color::Rgb(255, 236, 214, 200), 0);
            break;
        case StageKind::Snow:
            AddCloudLayer(stage, *parallax, rig, eye, kHighCloudsFollow, 0.75f,
                          Color::Rgb(228, 234, 244), 0);
            AddCloudLayer(stage, *parallax, rig, eye, kLowCloudsFollow, 1,
                          Color::Rgb(242, 246, 252), 2);
            break;
        case StageKind::Hills:
            AddCloudLayer(stage, *parallax, rig, eye, kHighCloudsFollow, 0.7f,
                          Color::Rgb(236, 244, 255), 0);
            AddCloudLayer(stage, *parallax, rig, eye, kLowCloudsFollow, 1, Color{1, 1, 1, 1}, 2);
            break;
    }
}

void BuildSnowfall(StageContext& stage) {
    GameObject* object = stage.engine.CreateObject("Snowfall", stage.camera->gameObject());
    object->transform().localPosition = {6, stage.camera->orthographicSize + 1, 10};
    auto* snow = object->AddComponent<engine::ParticleEmitter>();
    snow->texture = StageArt::Glow(stage.engine);
    snow->rate = 45;
    snow->lifetime = 6;
    snow->speed = 1.4f;
    snow->angle = 250;
    snow->spread = 40;
    snow->gravity = {0, -0.35f};
    snow->startSize = 0.42f;
    snow->endSize = 0.3f;
    snow->startColor = Color{1, 1, 1, 0.95f};
    snow->endColor = Color{1, 1, 1, 0.55f};
    snow->shapeRadius = 30;
    snow->maxParticles = 320;
    snow->sortingOrder = kSnowLayer;
    snow->seed = 42;
}

}  // namespace

void BuildBackdrop(StageContext& stage, Vec2 eye) {
    // Each layer is drawn only down to where the one in front surely covers it.
    const auto [far, range] = BuildFarLayers(stage, eye);
    RidgeBand* near = BuildNearLayer(stage, eye);
    far->front = range;
    range->front = near;
    BuildSky(stage, far);
    BuildSkyLayers(stage, eye);
    if (stage.kind == StageKind::Snow) BuildSnowfall(stage);
}

}  // namespace content
