#include "race/ScoreItem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "race/GameManager.h"

namespace {

constexpr int kFullTank = 100;
// Behind the ground and the car once taken.
constexpr int kTakenSortingOrder = -3;

}  // namespace

void ScoreItem::Start() {
    trans = &transform();
    man = engine().FindObjectOfType<GameManager>();
    sprite = GetComponent<engine::SpriteRenderer>();
}

void ScoreItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.tag() != "CoinTrigger") return;
    Pay();
    if (sprite) sprite->sortingOrder = kTakenSortingOrder;
    Fade = true;
    canCompute = true;
}

void ScoreItem::Pay() {
    if (!man) man = engine().FindObjectOfType<GameManager>();
    GameManager* race = man.get();
    if (!race) return;
    if (type == ScoreType::Coin) {
        race->AddCoin(Score);
    } else {
        race->AddFuel(kFullTank);
    }
}

void ScoreItem::Update() {
    if (Fade && canCompute) FloatAndFade();
}

void ScoreItem::FloatAndFade() {
    const float dt = engine::Time::deltaTime();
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
