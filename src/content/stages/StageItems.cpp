/*
 * Fills a stage with objects by walking along x, taking the ground height at each spot and hanging
 * sprites, triggers and components on new engine objects. The Build functions choose the positions
 * and call the Place functions, which create the objects and register their sprites' x ranges with
 * the stage through Cull. BuildFuelSets must run before BuildCoins, because it collects the can
 * positions that the coin groups avoid. Coins and scenery draw from separate random streams, both
 * seeded from the stage's terrain seed, so the same stage data gives the same layout.
 */
#include "content/stages/StageItems.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/SeededRandom.h"
#include "content/stages/StageArt.h"
#include "content/stages/StageContext.h"
#include "engine/core/Engine.h"
#include "engine/core/FloatMath.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider3D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "race/FinishTrigger.h"
#include "race/ItemSpawner.h"
#include "race/ScoreItem.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kCoinSize = 1.2f;     // metres across
// Larger than kCoinSize, which leaves a 0.5 m horizontal gap between neighbouring coins.
constexpr float kCoinStep = 1.7f;     // metres between the coins of a group
constexpr float kCoinLift = 1.4f;     // metres from the ground to the lowest coin of a group
constexpr float kCanClearance = 10;   // metres kept free of coins around a fuel can
constexpr Vec2 kCanSize{1.3f, 1.6f};  // metres
// Metres above a fuel can within which a car flying over it still takes it: on the moon a car
// hops over most cans, and the run would hang on where its hops happen to land.
constexpr float kCanReach = 5;
// BuildDecor uses this value too, to keep scenery away from the signs, so changing it moves both
// together.
constexpr float kSignEvery = 100;       // metres between distance signs
constexpr float kGateHalfWidth = 6.5f;  // metres from the gate's centre to each post
constexpr float kSteepestDecor = 22;    // degrees; scenery is not planted on steeper ground

using Random = SeededRandom;  // the scenery is the same on every machine and every run

GameObject* Child(StageContext& stage, const std::string& name, GameObject* parent, Vec2 at) {
    GameObject* object = stage.engine.CreateObject(name, parent);
    object->transform().localPosition = {at.x, at.y, 0};
    return object;
}

// The foot of something standing on the ground at x, width metres wide: sunk so that no
// corner floats over the slope.
float FootAt(const StageContext& stage, float x, float width) {
    // The ground under the downhill corner lies about slope * width / 2 below the centre, so the
    // foot drops by that much plus a fixed 0.2 m. For a width of 4 m on a 20 degree slope this is
    // 0.2 + 0.364 * 2, about 0.93 m below the height at x. The absolute value makes uphill and
    // downhill alike.
    const float slope = engine::Tan(std::fabs(stage.SlopeAt(x)) * engine::kDegToRad);
    return stage.HeightAt(x) - 0.2f - slope * width / 2;
}

// The emitter is a child of the finish panel, so it is inactive for as long as the panel is. A
// separate seed per call keeps several emitters at the same spot from sharing one seed.
void AddConfetti(StageContext& stage, GameObject* panel, Color color, uint32_t seed) {
    GameObject* object = Child(stage, "Confetti", panel, {0, 11.5f});
    auto* confetti = object->AddComponent<engine::ParticleEmitter>();
    confetti->texture = StageArt::Chip(stage.engine);
    confetti->rate = 22;
    confetti->lifetime = 2.4f;
    confetti->speed = 10;
    confetti->angle = 90;
    confetti->spread = 110;
    confetti->gravity = {0, -6};
    confetti->startSize = 0.4f;
    confetti->endSize = 0.3f;
    confetti->startColor = color;
    // The same colour at zero alpha, so a piece fades out without changing hue.
    confetti->endColor = color.WithAlpha(0);
    confetti->shapeRadius = 3;
    confetti->sortingOrder = kSnowLayer;
    confetti->seed = seed;
}

// The picture a decor variant draws, and its height range in metres, for the stage's kind.
struct DecorChoice {
    int variant;
    float height;
};

// One roll picks the variant by cumulative thresholds, then the height is usually a second draw.
// On Hills a roll of 0.6 fails the 0.45 test, passes 0.75 and gives variant 1, so the shares there
// are 45, 30 and 25 %. The generator is shared with the caller: adding or removing a draw here
// shifts all scenery placed after it.
DecorChoice ChooseDecor(StageKind kind, Random& rng) {
    const float roll = rng.Next01f();
    switch (kind) {
        case StageKind::Hills:
            if (roll < 0.45f) return {0, rng.Range(5.8f, 7.8f)};
            if (roll < 0.75f) return {1, rng.Range(4.6f, 6.0f)};
            return {2, rng.Range(3.4f, 4.2f)};
        case StageKind::Desert:
            if (roll < 0.4f) return {0, rng.Range(6.0f, 8.2f)};
            if (roll < 0.75f) return {1, rng.Range(2.8f, 3.4f)};
            return {2, rng.Range(3.6f, 5.0f)};
        case StageKind::Snow:
            if (roll < 0.5f) return {0, rng.Range(6.4f, 9.2f)};
            if (roll < 0.9f) return {1, rng.Range(5.4f, 7.0f)};
            // A fixed height takes no second draw from the generator.
            return {2, 3.9f};
        case StageKind::Moon:
            if (roll < 0.55f) return {0, rng.Range(2.8f, 4.6f)};
            if (roll < 0.75f) return {1, rng.Range(5.4f, 6.4f)};
            if (roll < 0.95f) return {2, rng.Range(6.0f, 7.2f)};
            return {3, 4.6f};
    }
    // Reached only by a kind that has no case above.
    return {0, 5};
}

// The full width goes to FootAt, since a crater touches the ground along its whole length. It is
// drawn one layer below the other scenery.
void PlaceCrater(StageContext& stage, GameObject* parent, float x, float width) {
    GameObject* crater = Child(stage, "Crater", parent, {x, FootAt(stage, x, width)});
    auto* sprite = engine::SpriteRenderer::Add(crater, StageArt::Crater(stage.engine),
                                               {width, width / 2}, kDecorLayer - 1, {0.5f, 0});
    stage.Cull(x - width / 2, x + width / 2, sprite);
}

// The top of the ground within reach of x: coins sit over the bumps.
float HighestNear(const StageContext& stage, float x, float reach) {
    // Returns the x of the highest sample, not its height. Samples are 1 m apart, and only a
    // strictly higher one replaces the current best, so level ground gives back x itself.
    float best = x;
    for (float probe = x - reach; probe <= x + reach; probe += 1)
        if (stage.HeightAt(probe) > stage.HeightAt(best)) best = probe;
    return best;
}

}  // namespace

GameObject* PlaceCoin(StageContext& stage, GameObject* parent, Vec2 at) {
    GameObject* coin = Child(stage, "Coin", parent, at);
    coin->tag = "Coin";
    auto* sprite = engine::SpriteRenderer::Add(coin, StageArt::Coin(stage.engine),
                                               {kCoinSize, kCoinSize}, kPickupLayer);
    auto* trigger = coin->AddComponent<engine::CircleCollider2D>();
    trigger->radius = kCoinSize / 2;
    trigger->isTrigger = true;
    // The pickup range is optional; without one the trigger is simply not registered there. Its x
    // is the coin's own, so at must be in stage coordinates and the parent must sit at the origin,
    // as the group objects here do.
    if (stage.pickups) stage.pickups->Add(trigger, at.x);
    coin->AddComponent<ScoreItem>();
    stage.Cull(at.x - kCoinSize, at.x + kCoinSize, sprite);
    return coin;
}

GameObject* PlaceFuelCan(StageContext& stage, GameObject* parent, Vec2 at) {
    GameObject* can = Child(stage, "Fuel", parent, at);
    can->tag = "Fuel";
    auto* sprite =
        engine::SpriteRenderer::Add(can, StageArt::FuelCan(stage.engine), kCanSize, kPickupLayer);
    auto* trigger = can->AddComponent<engine::BoxCollider2D>();
    // The box grows upwards only. Raising the height by kCanReach and the centre by half of it
    // keeps the lower edge at the can's bottom: it spans from 0.8 m below the can's centre to 5.8
    // m above it.
    trigger->size = {kCanSize.x, kCanSize.y + kCanReach};
    trigger->offset = {0, kCanReach / 2};
    trigger->isTrigger = true;
    if (stage.pickups) stage.pickups->Add(trigger, at.x);
    // The type is what sets a can's ScoreItem apart from a coin's, which keeps its default.
    can->AddComponent<ScoreItem>()->type = ScoreType::Fuel;
    stage.Cull(at.x - kCanSize.x, at.x + kCanSize.x, sprite);
    return can;
}

GameObject* PlaceFinishGate(StageContext& stage, float x) {
    GameObject* gate = Child(stage, "FinishGate", nullptr, {x, stage.HeightAt(x)});
    auto* trigger = gate->AddComponent<engine::Collider3D>();
    trigger->isTrigger = true;
    trigger->center = {0, 6, 0};
    // With its centre 6 m up, the 16 m tall box reaches from 2 m below the gate's foot to 14 m
    // above it, so a car in the air still meets it. It is only 1 m thick along the track.
    trigger->size = {1, 16, 60};
    for (float side : {-kGateHalfWidth, kGateHalfWidth}) {
        GameObject* post = Child(stage, side < 0 ? "PostBack" : "PostFront", gate, {side, -0.5f});
        // The range of 9 m either side covers both posts and the 14 m banner, so the parts of the
        // gate share one culling range.
        stage.Cull(x - 9, x + 9,
                   engine::SpriteRenderer::Add(post, StageArt::GatePost(stage.engine),
                                               {0.9f, 11.5f}, kGateLayer, {0.5f, 0}));
    }
    GameObject* banner = Child(stage, "Banner", gate, {0, 9.6f});
    stage.Cull(x - 9, x + 9,
               engine::SpriteRenderer::Add(banner, StageArt::FinishBanner(stage.engine), {14, 3.5f},
                                           kGateLayer + 1));
    GameObject* panel = Child(stage, "FinishPanel", gate, {0, 0});
    for (float side : {-1.0f, 1.0f}) {
        // The flags stand 9 m from the gate's centre, outside the posts. They are not passed to
        // Cull; the panel's active state alone hides them.
        GameObject* flag = Child(stage, "Flag", panel, {side * (kGateHalfWidth + 2.5f), -0.3f});
        auto* sprite = engine::SpriteRenderer::Add(flag, StageArt::CheckeredFlag(stage.engine),
                                                   {4.8f, 3.6f}, kGateLayer, {0.05f, 0});
        sprite->flipX = side < 0;
        // Mirroring the picture moves its anchored edge to the other side, so the pivot moves from
        // 0.05 to 0.95 to match.
        if (side < 0) sprite->sprite.pivot = {0.95f, 0};
    }
    const Color colours[] = {Color::Rgb(255, 80, 80), Color::Rgb(255, 214, 60),
                             Color::Rgb(80, 170, 255), Color::Rgb(110, 220, 110)};
    for (uint32_t i = 0; i < 4; ++i) AddConfetti(stage, panel, colours[i], 101 + i);
    // Switched off after its children are built, then handed to the finish trigger as its menu.
    panel->SetActive(false);
    gate->AddComponent<FinishTrigger>()->finishMenu = panel;
    return gate;
}

GameObject* PlaceSign(StageContext& stage, GameObject* parent, int metres) {
    const float x = static_cast<float>(metres);
    GameObject* sign =
        Child(stage, "Sign" + std::to_string(metres), parent, {x, FootAt(stage, x, 0.3f)});
    auto* sprite =
        engine::SpriteRenderer::Add(sign, StageArt::Sign(stage.engine, stage.kind, metres),
                                    {3.2f, 3.2f}, kSignLayer, {0.5f, 0});
    stage.Cull(x - 2, x + 2, sprite);
    return sign;
}

GameObject* PlaceDecor(StageContext& stage, GameObject* parent, float x, int variant,
                       float height) {
    const float width = height * StageArt::DecorAspect(stage.kind, variant);
    // Only half the picture's width counts as the foot, so wide scenery is sunk less deep than its
    // full width would demand. A picture 6 m wide on a 22 degree slope goes down about 0.2 + 0.404
    // * 1.5 = 0.81 m.
    GameObject* decor = Child(stage, "Decor", parent, {x, FootAt(stage, x, width * 0.5f)});
    auto* sprite =
        engine::SpriteRenderer::Add(decor, StageArt::Decor(stage.engine, stage.kind, variant),
                                    {width, height}, kDecorLayer, {0.5f, 0.01f});
    stage.Cull(x - width / 2, x + width / 2, sprite);
    return decor;
}

// Adds up the gaps in turn, starting over when the list runs out. Density multiplies the gaps, so
// a smaller value puts cans closer together; shift moves the starting point. Gaps of {100}, length
// 400, density 0.85 and shift -10 give 75, 160, 245 and 330; the next, 415, lies past 370 and ends
// the loop.
std::vector<float> FuelCanPositions(const std::vector<float>& spacing, float length, float density,
                                    float shift) {
    const std::vector<float> steps = spacing.empty() ? std::vector<float>{450} : spacing;
    std::vector<float> xs;
    float x = shift;
    for (size_t i = 0;; ++i) {
        // The 50 m minimum also guarantees that x grows on every pass, so zero or negative spacing
        // data cannot loop forever.
        x += std::max(50.0f, steps[i % steps.size()] * density);
        if (x > length - 30) break;
        xs.push_back(x);
    }
    return xs;
}

ItemSpawner* BuildFuelSets(StageContext& stage, std::vector<float>& canXs) {
    GameObject* object = stage.engine.CreateObject("ItemSpawner");
    auto* spawner = object->AddComponent<ItemSpawner>();
    struct SetLook {
        const char* name;
        float density;
        float shift;
    };
    // Later sets have shorter gaps, and the shifts stop their cans from lining up. The order
    // matters: the spawner fields below are filled by index.
    const SetLook sets[] = {
        {"FuelCar0", 1.0f, 0}, {"FuelCar3", 0.92f, 20}, {"FuelCar5", 0.85f, -10}};
    std::vector<GameObject*> parents;
    for (const SetLook& look : sets) {
        GameObject* parent = stage.engine.CreateObject(look.name, object);
        for (float x : FuelCanPositions(stage.stage.fuelSpacing, stage.stage.length, look.density,
                                        look.shift)) {
            // Half the can's height plus 0.3 m leaves its bottom edge 0.3 m above the ground.
            PlaceFuelCan(stage, parent, {x, stage.HeightAt(x) + kCanSize.y / 2 + 0.3f});
            // Appends to the list without clearing it, set after set, so it is not sorted as a
            // whole. Coins therefore keep clear of the cans of all three sets.
            canXs.push_back(x);
        }
        parents.push_back(parent);
    }
    spawner->itemForCar0 = parents[0];
    spawner->itemForCar3 = parents[1];
    spawner->itemForCar5 = parents[2];
    return spawner;
}

void BuildCoins(StageContext& stage, const std::vector<float>& canXs) {
    GameObject* coins = stage.engine.CreateObject("Coins");
    // Raising small values to 10 m keeps the loop moving forward when the stage gives zero or
    // less.
    const float spacing = std::max(10.0f, stage.stage.coinSpacing);
    Random rng(stage.stage.terrain.seed * 7919ull + 3);
    for (float x = 35; x < stage.stage.length - 20; x += spacing) {
        const float centre = HighestNear(stage, x, spacing * 0.3f);
        const bool nearCan = std::any_of(canXs.begin(), canXs.end(), [&](float can) {
            // A group of seven reaches 3 * 1.7 = 5.1 m to either side of its centre, so a centre
            // at least 15.1 m from a can leaves its outermost coin at least 10 m away.
            return std::fabs(can - centre) < kCanClearance + 3 * kCoinStep;
        });
        // A skipped group takes no draw from the generator, so moving the cans can also change the
        // sizes of later groups.
        if (nearCan) continue;
        const int count = rng.Next01f() < 0.25f ? 7 : 5;
        for (int k = 0; k < count; ++k) {
            const float t = (k + 0.5f) / count;
            // Centres the group: five coins have offsets from -3.4 to 3.4 m.
            const float cx = centre + (k - (count - 1) / 2.0f) * kCoinStep;
            // The height is taken under each coin, so the arc follows the slope. With five coins,
            // t runs from 0.1 to 0.9, which puts the outer ones about 1.77 m and the middle one
            // 2.6 m above the ground below them.
            PlaceCoin(stage, coins,
                      {cx, stage.HeightAt(cx) + kCoinLift + 1.2f * engine::Sin(engine::kPi * t)});
        }
    }
}

void BuildSigns(StageContext& stage) {
    GameObject* signs = stage.engine.CreateObject("Signs");
    // Stopping 1 m short leaves out a sign at the finish itself: a 500 m stage gets signs at 100
    // to 400.
    for (float m = kSignEvery; m < stage.stage.length - 1; m += kSignEvery)
        PlaceSign(stage, signs, static_cast<int>(m));
}

void BuildDecor(StageContext& stage) {
    GameObject* decor = stage.engine.CreateObject("Decor");
    Random rng(stage.stage.terrain.seed * 104729ull + 11);
    const float end = stage.ground.back().x - 5;
    // The gap is drawn in the loop header, so a spot skipped by continue still advances x and the
    // generator.
    for (float x = stage.ground.front().x + 6; x < end; x += rng.Range(9, 22)) {
        // Keeps 12 m clear around the finish gate and 4 m around every multiple of 100 m. At x =
        // 197 the nearest multiple is 200, 3 m away, so the spot is skipped. Zero counts as a
        // multiple, which keeps the start clear as well.
        const bool busy = std::fabs(x - stage.stage.length) < 12 ||
                          std::fabs(x - std::round(x / kSignEvery) * kSignEvery) < 4;
        if (busy || std::fabs(stage.SlopeAt(x)) > kSteepestDecor) continue;
        const DecorChoice choice = ChooseDecor(stage.kind, rng);
        PlaceDecor(stage, decor, x, choice.variant, choice.height);
    }
    if (stage.kind != StageKind::Moon) return;
    PlaceDecor(stage, decor, -4, 3, 4.6f);  // the flag planted at the start
    // A second walk after the scenery, so craters may lie behind it and their draws do not disturb
    // it. Craters need flatter ground than other scenery, under 12 degrees.
    for (float x = stage.ground.front().x + 10; x < end; x += rng.Range(16, 38))
        if (std::fabs(stage.SlopeAt(x)) < 12) PlaceCrater(stage, decor, x, rng.Range(3.2f, 6.0f));
}

}  // namespace content
