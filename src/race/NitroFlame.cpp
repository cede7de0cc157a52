/*
 * Eases a strength between 0 and 1 while the car's nitro works or not, then turns it each frame
 * into the flame's scale and visibility.
 */
#include "race/NitroFlame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "race/CarController.h"

float NitroFlame::Flicker(double t, float strength) {
    if (strength <= 0) return 0;
    const float wave =
        static_cast<float>(0.6 * std::sin(t * 47.0) + 0.4 * std::sin(t * 83.0 + 1.3));
    // The weights add up to 1, so wave stays within -1..1 and the length within 0.7 to 1 times
    // strength.
    return strength * (0.85f + 0.15f * wave);
}

void NitroFlame::Update() {
    engine::SpriteRenderer* picture = flame.get();
    const CarController* pushing = car.get();
    if (!picture) return;
    const bool lit = pushing && pushing->isNitro && pushing->isWorking;
    const float dt = static_cast<float>(engine().time().deltaTime);
    // At a fade of 0.12 s, a 0.02 s frame moves the strength by a sixth; a fade of 0 switches it
    // in one frame and avoids the division.
    const float change = fade > 0 ? dt / fade : 1;
    strength_ = std::clamp(strength_ + (lit ? change : -change), 0.0f, 1.0f);
    const double t = engine().time().time;
    const float length = Flicker(t, strength_);
    const float width = strength_ * (0.9f + 0.1f * static_cast<float>(std::sin(t * 61.0)));
    picture->gameObject()->transform().localScale = {length, width, 1};
    if (picture->enabled() != (strength_ > 0)) picture->SetEnabled(strength_ > 0);
}
