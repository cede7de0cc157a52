// The popup "Prefabs/UIScreens/Quit-Confirm-Game" that the back key opens on the home screen:
// stay or quit.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers "Prefabs/UIScreens/Quit-Confirm-Game".
void RegisterQuitConfirmTemplate(engine::Engine& engine);

}  // namespace content
