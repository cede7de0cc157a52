// Building blocks for the game's screens, drawn in code: canvases, rounded panels, labels and
// buttons in the game's palette. Every screen template and scene uses these so the game has
// one look.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace content::kit {

/// The game's palette.
namespace palette {
inline constexpr engine::Color kPanel = engine::Color::Rgb(32, 44, 74, 235);
inline constexpr engine::Color kPanelEdge = engine::Color::Rgb(255, 200, 60);
inline constexpr engine::Color kGreen = engine::Color::Rgb(76, 187, 72);
inline constexpr engine::Color kRed = engine::Color::Rgb(222, 72, 58);
inline constexpr engine::Color kBlue = engine::Color::Rgb(52, 128, 230);
inline constexpr engine::Color kGold = engine::Color::Rgb(255, 196, 40);
inline constexpr engine::Color kText = engine::Color::Rgb(255, 255, 255);
inline constexpr engine::Color kShadow = engine::Color::Rgb(0, 0, 0, 140);
inline constexpr engine::Color kBackdrop = engine::Color::Rgb(0, 0, 0, 150);
}  // namespace palette

/// A screen-space canvas as a root object, with a scaler that fits the whole reference
/// 1280x720 on the screen whatever its shape (the extra room goes to the edges).
engine::GameObject* MakeCanvas(engine::Engine& engine, const std::string& name, int sortingOrder);

/// Makes object fill its parent (a full-screen screen or backdrop).
void Stretch(engine::GameObject* object);

/// A child rectangle centred at position (canvas units from the parent's anchor point) with
/// size, anchored at anchor (0..1 of the parent).
engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

/// A rounded panel in colour.
engine::Image* MakePanel(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, engine::Color color,
                         float radius = 18);

/// A label with a soft drop shadow.
engine::Text* MakeLabel(engine::GameObject* parent, const std::string& name,
                        const std::string& text, int fontSize, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                        engine::Color color = palette::kText, bool bold = true);

/// Shows the current language's text for tag in label, following language changes.
engine::Text* Localize(engine::Text* label, const std::string& tag);

/// A rounded, shaded button with a caption (a language tag when it starts with "txt"); the
/// object is named name.
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                           const std::string& caption, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, engine::Color color);

/// A round red button with a white cross (a popup's close button), side canvas units across,
/// named name.
engine::Button* MakeCloseButton(engine::GameObject* parent, const std::string& name,
                                engine::Vec2 anchor, engine::Vec2 position, float side);

/// A full-screen dark backdrop that takes every touch behind a popup.
engine::Image* MakeBackdrop(engine::GameObject* parent);

}  // namespace content::kit
