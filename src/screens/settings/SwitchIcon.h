// How the music and sound buttons show their switch: the on or off picture, tinted with the
// button's colour at full alpha when on and 0.55 when off (the alpha is kept in the colour);
// on a button with the kit's switch look, its face and its on/off tag follow.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class Image;
}

/// Shows on or off on image; color's alpha is rewritten to the state's.
void ShowSwitchState(engine::Image* image, bool on, const engine::UiSprite& onSprite,
                     const engine::UiSprite& offSprite, engine::Color& color);
