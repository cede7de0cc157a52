// A short horizontal gauge: a dark rounded track with a coloured fill from the left, for a
// value between 0 and 1 (a car's stats on its card).
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace kit {

/// A gauge named name in parent showing value (0..1) in color; returns the fill, which
/// SetMeter moves. It takes no touches.
engine::Image* MakeMeter(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, engine::Color color,
                         float value);

/// Shows value (clamped to 0..1) on a gauge's fill.
void SetMeter(engine::Image* fill, float value);

}  // namespace kit
