/*
 * Scales a reading to a needle angle: with maxAngle 180 and currentMax 0.5, a reading of 1 settles
 * at 90 degrees.
 */
#include "race/OrvMonitorControl.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

void OrvMonitorControl::Intitialize(float currentMax) {
    max = maxAngle * currentMax;
}

void OrvMonitorControl::Update() {
    current = engine::Clamp01(current);
    angle = engine::Lerp(angle, current * max, engine::Time::deltaTime() * speed);
    if (engine::GameObject* needle = arrow.get()) needle->transform().localRotation = -angle;
}
