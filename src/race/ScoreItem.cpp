#include "race/ScoreItem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "race/GameManager.h"
#include "race/StageDefaults.h"

namespace {

// Behind the ground and the car once taken.
constexpr int kTakenSortingOrder = -3;

// The scene's race manager: the live singleton when there is one (a stage has hundreds of
// pickups, each starting as the camera reaches it), else a search of the scene.
GameManager* FindRace(engine::Engine& engine) {
    if (GameManager* live = GameManager::InstanceIfAny();
        live && !live->gameObject()->isPendingDestroy())
        return live;
    return engine.FindObjectOfType<GameManager>();
}

}  // namespace

void ScoreItem::Start() {
    trans = &transform();
    man = FindRace(engine());
    sprite = GetComponent<engine::SpriteRenderer>();
}

void ScoreItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.tag() != "CoinTrigger") return;
    Pay();
    if (sprite) sprite->sortingOrder = kTakenSortingOrder;
    Fade = true;
    canCompute = true;
    // Only a taken item moves: hundreds lie on a stage, and none of them needs a frame step.
    if (!IsRunning(fading_)) fading_ = StartRoutine(FloatAway());
}

void ScoreItem::Pay() {
    if (!man) man = FindRace(engine());
    GameManager* race = man.get();
    if (!race) return;
    if (type == ScoreType::Coin) {
        race->AddCoin(Score, CoinSource::Road);
    } else {
        race->AddFuel(static_cast<int>(kFullTank));
    }
}

engine::Routine ScoreItem::FloatAway() {
    // Every physics step while Fade and canCompute, from the pickup on: the item keeps its
    // trigger while it floats (a collector that meets it again is paid again), so where it is
    // on a step must not depend on the frame rate.
    while (Fade && canCompute && !gameObject()->isPendingDestroy()) {
        FloatAndFade();
        co_await engine::WaitForFixedUpdate{};
    }
}

void ScoreItem::FloatAndFade() {
    const float dt = engine::Time::fixedDeltaTime();
    engine::Transform& own = trans ? *trans : transform();
    // Along the item's own axes, unscaled.
    const engine::Vec2 step = (own.right() * Up.x + own.up() * Up.y) * (dt * speed);
    own.Translate({step.x, step.y, 0});
    engine::SpriteRenderer* picture = sprite.get();
    if (picture && picture->color.a > 0) {
        picture->color = engine::Color{1, 1, 1, std::max(0.0f, picture->color.a - FadeSpeed * dt)};
        return;
    }
    engine().Destroy(gameObject());
    gameObject()->SetActive(false);
}
