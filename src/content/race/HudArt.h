// The heads-up display's pictures, painted in code: the coin, the fuel can, the pedals, the
// dial face and its needle, the nitro flame, the flags of the distance bar, the star and the
// marks of a flip and a landing. Pictures
// are shared through the renderer's texture cache; without a renderer (tests) nothing is painted.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace content::hud {

/// A gold coin with a star.
engine::UiSprite CoinIcon(engine::Engine& engine);
/// A red jerrycan.
engine::UiSprite FuelCanIcon(engine::Engine& engine);
/// A ribbed metal pedal with a green (gas) or red (brake) edge.
engine::UiSprite Pedal(engine::Engine& engine, bool gas);
/// A half-round dial face with a green-to-red scale and ticks; its hub is at the bottom middle.
engine::UiSprite DialFace(engine::Engine& engine);
/// A red needle pointing left; its hub is at the right end.
engine::UiSprite Needle(engine::Engine& engine);
/// A flame for the nitro button.
engine::UiSprite Flame(engine::Engine& engine);
/// A checkered finish flag on a pole.
engine::UiSprite FinishFlag(engine::Engine& engine);
/// A pennant on a pole (the level-target marker).
engine::UiSprite TargetFlag(engine::Engine& engine);
/// A white star (the new-record banner).
engine::UiSprite Star(engine::Engine& engine);
/// Two white triangles pointing right (the fast-forward of a watched run).
engine::UiSprite FastForward(engine::Engine& engine);
/// A round arrow turning once over (the flip's mark).
engine::UiSprite FlipMark(engine::Engine& engine);
/// A tyre coming down on a line of ground with dust flying off both sides (the landing's mark).
engine::UiSprite LandingMark(engine::Engine& engine);

}  // namespace content::hud
