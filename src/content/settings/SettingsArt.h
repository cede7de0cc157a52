// The settings corner's pictures, painted in code in white (tinted by the image colour): the
// music note, the speaker, the ghost car and the tips' light bulb in their on and off forms, a
// check mark, a globe, an envelope and a game controller. Pictures are shared through the
// renderer's texture cache; without a renderer (tests) nothing is painted.
#pragma once

#include "engine/ui/UiSprite.h"

namespace engine {
class Engine;
}

namespace content::settings_art {

/// Two beamed notes (on) or the same crossed out (off).
engine::UiSprite MusicNote(engine::Engine& engine, bool on);
/// A speaker with sound waves (on) or with a cross beside it (off).
engine::UiSprite Speaker(engine::Engine& engine, bool on);
/// A car with a faded car racing beside it (on) or the same struck through (off).
engine::UiSprite GhostCar(engine::Engine& engine, bool on);
/// A light bulb with rays (on) or the same struck through (off): the driving tips.
engine::UiSprite LightBulb(engine::Engine& engine, bool on);
/// A white tick in a green disc.
engine::UiSprite CheckMark(engine::Engine& engine);
/// A globe with meridians and parallels.
engine::UiSprite Globe(engine::Engine& engine);
/// A letter envelope.
engine::UiSprite Envelope(engine::Engine& engine);
/// A game controller with its D-pad and face buttons.
engine::UiSprite Gamepad(engine::Engine& engine);

}  // namespace content::settings_art
