// Pictures painted in code once per run and shared through the renderer's texture cache under
// a key, and the shapes several of them are painted from. Without a renderer (tests, a checked
// replay) nothing is painted: the sprite is empty.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class Engine;
class PixelCanvas;
class Texture;
}  // namespace engine

namespace kit {

/// The picture cached under key ("hud/coin"), painted by paint the first time it is asked for.
engine::UiSprite Painted(engine::Engine& engine, const std::string& key,
                         const std::function<engine::PixelCanvas()>& paint);

/// The picture cached under key, written whole by write the first time it is asked for (large
/// pictures written pixel by pixel).
engine::UiSprite Written(engine::Engine& engine, const std::string& key,
                         const std::function<std::shared_ptr<engine::Texture>()>& write);

/// The ten corners of a five-armed star around centre, the top arm first.
std::vector<engine::Vec2> StarPoints(engine::Vec2 centre, float outer, float inner);

}  // namespace kit
