// The screens a run opens on the stack: "Prefabs/UIScreens/Paused", "Win" and "GameOver".
// Each one fills the screen: a dark backdrop that fades in and out, and a rounded panel in the
// display's colours that pops in when the stack adds the screen and shrinks away when it
// removes it, with its title, its numbers and its buttons.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "screens/kit/Popup.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

/// Registers the pause, win and lost screen templates.
void RegisterEndScreenTemplates(engine::Engine& engine);

}  // namespace content
