// A short note that rises from its place and fades out: what a press just gave the player
// ("+3 km/h"). It takes no touches and hides itself when done.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kit {

class RisingNote : public engine::Component {
  public:
    /// The note's text label (on the same object).
    engine::Weak<engine::Text> label;
    /// How far it rises, canvas units.
    float rise = 36;
    /// How long it rises and fades, seconds of game time (of real time with ignoreTimeScale).
    float seconds = 1.2f;
    /// Rises on real time: over a stopped race too.
    bool ignoreTimeScale = false;

    /// Where it starts from, canvas units (its anchored position).
    engine::Vec2 place;

    /// Shows text at the note's place, then rises and fades it out.
    void Show(const std::string& text);
};

/// A hidden rising note named name in parent: a bold outlined label of fontSize in color.
RisingNote* MakeRisingNote(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, int fontSize,
                           engine::Color color);

}  // namespace kit
