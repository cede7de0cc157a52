// Pictures placed on a screen, and the icons every screen shares. Icons are painted in code in
// white (tinted by the image's colour) and shared through the renderer's texture cache; without
// a renderer (tests) nothing is painted.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace kit {

/// An image of sprite centred at position from anchor (canvas units), size in canvas units; it
/// takes no touches.
engine::GameObject* MakeIcon(engine::GameObject* parent, const std::string& name,
                             const engine::UiSprite& sprite, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size);

/// A bold diagonal cross (the close buttons).
engine::UiSprite Cross(engine::Engine& engine);

}  // namespace kit
