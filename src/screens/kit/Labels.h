// The game's labels: plain text, text with a soft drop shadow, bold text with a dark outline
// that reads over sky and ground alike, and the tie of a label to a language tag.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"
#include "screens/kit/Palette.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kit {

/// A label of text in a rectangle of parent (see MakeRect); it takes no touches.
engine::Text* MakeText(engine::GameObject* parent, const std::string& name, const std::string& text,
                       int fontSize, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                       engine::Color color = palette::kText, bool bold = true);

/// A label with a soft drop shadow that follows its text.
engine::Text* MakeLabel(engine::GameObject* parent, const std::string& name,
                        const std::string& text, int fontSize, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                        engine::Color color = palette::kText, bool bold = true);

/// A bold label with a dark outline that follows its text; it runs past its box rather than
/// wrap.
engine::Text* MakeOutlinedLabel(engine::GameObject* parent, const std::string& name,
                                const std::string& text, int fontSize, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size,
                                engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                                engine::Color color = {1, 1, 1, 1});

/// Shows the current language's text for tag in label, following language changes.
engine::Text* Localize(engine::Text* label, const std::string& tag);

}  // namespace kit
