/*
 * Estimates the wheel's horizontal speed from two successive positions and lets that speed switch,
 * aim and pace the dust.
 */
#include "content/sandbox/SandboxWheelDust.h"

#include <cmath>

#include "content/sandbox/SandboxTrack.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleEmitter.h"

namespace content {

namespace {
constexpr float kContactSlack = 0.12f;  // metres between tyre and ground still counted as touching
}

void SandboxWheelDust::LateUpdate() {
    auto* dust = GetComponent<engine::ParticleEmitter>();
    engine::GameObject* followed = wheel.get();
    const float dt = engine().time().deltaTime;
    // dt is a divisor below, so a paused frame is left out whole.
    if (!dust || !followed || dt <= 0) return;
    const engine::Vec2 centre = followed->transform().position().xy();
    // The first frame has no earlier sample, so its speed counts as 0 instead of a jump from
    // last_'s starting value.
    const float velocity = hasLast_ ? (centre.x - last_.x) / dt : 0;
    last_ = centre;
    hasLast_ = true;

    const float ground = SandboxGroundHeight(centre.x);
    transform().SetPosition({centre.x, ground + 0.05f, transform().position().z});
    const bool touching = centre.y - radius <= ground + kContactSlack;
    dust->SetEmission(touching && std::fabs(velocity) >= minSpeed);
    dust->angle = velocity >= 0 ? 150.0f : 30.0f;
    dust->rate = 14 + 3.5f * std::fabs(velocity);
    if (!dust->isPlaying()) dust->Play(false);
}

}  // namespace content
