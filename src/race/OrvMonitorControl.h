// A needle dial of the heads-up display (speed, engine power). The car writes the reading
// `current` (0..1) every physics step; each frame the needle eases towards it and turns
// clockwise from its rest pose by up to `max` degrees.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class OrvMonitorControl : public engine::Component {
  public:
    /// Full-scale angle of this car, degrees (maxAngle times the car's share of the top tuning).
    float max = 1;
    /// Full-scale angle of the dial's artwork, degrees.
    float maxAngle = 180;
    /// Rate at which the needle approaches the reading, per second.
    float speed = 15;
    /// The needle; its rest pose points at zero.
    engine::Weak<engine::GameObject> arrow;
    /// The reading, 0..1 (values outside are limited each frame).
    float current = 0;
    /// The angle shown, degrees clockwise from rest.
    float angle = 0;

    /// Sets the full scale to maxAngle times currentMax (0..1).
    void Intitialize(float currentMax);

    void Update() override;
};
