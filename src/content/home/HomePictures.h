// The pictures of the cars and stages on the home screens, put together from the race's own
// art: a car is its race body with its two wheels, side on, standing on the bottom edge of the
// frame; a stage is a little view of its track with the stage's sky, hills, ground and scenery,
// from its own terrain. Every picture is twice as wide as high, so any image of that shape
// shows any car or stage. Shared through the renderer's texture cache; without a renderer
// (tests) the sprites are empty and nothing is painted.
#pragma once

#include "engine/ui/UiSprite.h"

namespace engine {
class Engine;
}

namespace content {

struct CarInfo;
struct StageInfo;

/// Width over height of every home picture.
inline constexpr float kHomePictureAspect = 2;

/// Car's picture, width pixels wide.
engine::UiSprite CarPortrait(engine::Engine& engine, const CarInfo& car, int width);
/// Stage's picture, width pixels wide.
engine::UiSprite StageThumbnail(engine::Engine& engine, const StageInfo& stage, int width);

}  // namespace content
