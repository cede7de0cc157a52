// The screens a run opens on the stack: "Prefabs/UIScreens/Paused", "Win" and "GameOver".
// Each one fills the screen: a dark backdrop that fades in and out, and a rounded panel in the
// display's colours that pops in when the stack adds the screen and shrinks away when it
// removes it, with its title, its numbers and its buttons.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

/// Registers the pause, win and lost screen templates.
void RegisterEndScreenTemplates(engine::Engine& engine);

/// Makes root a full-screen popup in the end screens' look (fading backdrop, a panel that pops
/// in and shrinks away, the popup animation); returns the panel.
engine::GameObject* BuildPopupScreen(engine::GameObject& root, engine::Vec2 panelSize);
/// A title ribbon of colour ribbon and width across the top of panel, showing tag.
void BuildPopupTitle(engine::GameObject* panel, const std::string& tag, engine::Color ribbon,
                     float width);

}  // namespace content
