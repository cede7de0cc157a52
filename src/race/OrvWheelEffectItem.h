// One set of wheel dust: two emitters beside the driven wheel's contact point. The left one
// throws dirt behind a wheel that spins forward, the right one in front of a braking wheel.
// The car's dust controller switches them; each rendered frame they are moved to the wheel.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"

class OrvWheelEffectItem {
  public:
    /// The emitter object behind the wheel.
    engine::Weak<engine::GameObject> partLeft;
    /// The emitter object in front of the wheel.
    engine::Weak<engine::GameObject> partRight;
    /// The wheel's contact reference (where the tyre meets the ground).
    engine::Weak<engine::GameObject> point;
    /// The wheel's radius, metres.
    float radius = 0;

    /// The emitters of the two parts (taken at Initialize).
    engine::Weak<engine::ParticleEmitter> emissionLeft;
    engine::Weak<engine::ParticleEmitter> emissionRight;
    /// Offset of the emitters from the contact point: (radius, -radius / 4, 0).
    engine::Vec3 padingPoint;

    /// Takes the two emitters and works out the offset.
    void Initialize();
    /// Starts the left emitter if it is idle and stops the right one if it plays.
    void ShowLeft();
    /// Starts the right emitter if it is idle and stops the left one if it plays.
    void ShowRight();
    /// Stops both emitters that play.
    void Disable();
    /// Puts the left emitter at point - padingPoint and the right one at point + padingPoint.
    void FollowPoint();
};
