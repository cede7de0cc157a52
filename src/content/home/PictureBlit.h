// Putting the race's own pictures together into the home screens' pictures: a texture drawn
// into a painting surface over a box, smoothly resampled and composited over what is there.
#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace engine {
class PixelCanvas;
class Texture;
}  // namespace engine

namespace content::picture {

/// The texture's colour at (u, v), 0..1 from the upper left, filtered between its four nearest
/// pixels (straight alpha; edges do not darken).
engine::Color Sample(const engine::Texture& texture, float u, float v);

/// Draws texture over the box [min, max] of canvas (pixels, y down), tinted, composited over
/// what is there. mirror flips it left to right.
void Draw(engine::PixelCanvas& canvas, const engine::Texture& texture, engine::Vec2 min,
          engine::Vec2 max, engine::Color tint = {1, 1, 1, 1}, bool mirror = false);

/// Draws texture repeated over the whole canvas where mask (0..1 per pixel) allows, each
/// repetition tile pixels wide and high, offset by origin.
void Tile(engine::PixelCanvas& canvas, const engine::Texture& texture, float tile,
          engine::Vec2 origin, const std::function<float(int x, int y)>& mask);

}  // namespace content::picture
