// A coin or a fuel can lying on the track. When the car's pickup collector (a collider tagged
// "CoinTrigger") enters its trigger, a coin pays its Score and a can fills the tank to 100;
// then the item drops behind the car, floats up and fades out, and is gone about 0.43 s
// later. It keeps its trigger while it fades, so a collector entering again before it is
// gone is paid again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

class GameManager;

/// What an item pays.
enum class ScoreType { Coin = 0, Fuel = 1 };

class ScoreItem : public engine::Component {
  public:
    /// Coins a coin item pays.
    int Score = 100;
    /// Coin or fuel can.
    ScoreType type = ScoreType::Coin;
    /// Float direction after pickup, in the item's own axes (units per second before speed).
    engine::Vec3 Up{0, 7, 0};
    /// Float speed factor.
    float speed = 2.3f;
    /// Opacity lost per second while fading.
    float FadeSpeed = 2.3f;
    /// The race manager, found in the scene at start.
    engine::Weak<GameManager> man;
    /// The item's own sprite.
    engine::Weak<engine::SpriteRenderer> sprite;
    /// The item's own transform.
    engine::Transform* trans = nullptr;
    /// Both set at pickup; the item floats and fades while both are true.
    bool Fade = false;
    bool canCompute = false;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    void Pay();
    void FloatAndFade();
    engine::Routine FloatAway();

    engine::RoutineHandle fading_;
};
