// A sprite: part of a texture shown at a size in world units around a pivot.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;  ///< the picture (none: a plain quad in the tint colour)
    Vec2 size{1, 1};                   ///< width and height in world units (metres)
    Vec2 pivot{0.5f, 0.5f};            ///< the point on the object's origin, 0..1 from lower left
    Vec2 uvMin{0, 0};                  ///< texture corner at the sprite's upper left, 0..1
    Vec2 uvMax{1, 1};                  ///< texture corner at the sprite's lower right, 0..1
};

}  // namespace engine
