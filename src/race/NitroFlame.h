// The nitro's flame at the back of the car: a tongue of fire out of the tail while a charge
// pushes, that flickers in length and width and dies out when the push ends. It only draws:
// the push itself is the car controller's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

class CarController;

class NitroFlame : public engine::Component {
  public:
    /// The car whose pushes light the flame.
    engine::Weak<CarController> car;
    /// The flame's picture; its object is scaled to make it flicker.
    engine::Weak<engine::SpriteRenderer> flame;
    /// Seconds the flame takes to grow to full length and to die out.
    float fade = 0.12f;

    void Update() override;

    /// The flame's length at game time t with strength 0..1 (a share of its full length):
    /// two fast flickers over a steady body, never under a half of the full length when lit.
    static float Flicker(double t, float strength);

  private:
    float strength_ = 0;  // 0 out .. 1 full
};
