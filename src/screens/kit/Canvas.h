// The canvas every screen is drawn on and the rectangles laid out on it. A canvas draws the
// reference 1280x720 whole on the screen whatever its shape (the extra room goes to the edges);
// what else a canvas carries (the room it leaves for an ad banner, a fade) its scene adds to the
// object.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class Engine;
class GameObject;
}  // namespace engine

namespace kit {

/// Makes object a screen-space canvas drawn at sortingOrder (a higher order draws over a lower)
/// with the scaler to the reference 1280x720; returns the canvas.
engine::Canvas* AddCanvas(engine::GameObject& object, int sortingOrder);

/// A root object that is such a canvas.
engine::GameObject* MakeCanvas(engine::Engine& engine, const std::string& name, int sortingOrder);

/// Makes object fill its parent (a full-screen screen or backdrop).
void Stretch(engine::GameObject* object);

/// A child rectangle centred at position (canvas units from the parent's anchor point) with
/// size, anchored at anchor (0..1 of the parent).
engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

/// A child that fills parent.
engine::GameObject* MakeStretched(engine::GameObject* parent, const std::string& name);

}  // namespace kit
