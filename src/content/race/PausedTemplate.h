// The pause screen "Prefabs/UIScreens/Paused": the popup with resume, restart and home.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers "Prefabs/UIScreens/Paused".
void RegisterPausedTemplate(engine::Engine& engine);

}  // namespace content
