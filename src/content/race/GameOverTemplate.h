// The lost screen "Prefabs/UIScreens/GameOver": the popup with the distance and the best
// distance, coins for a video while one is ready, replay, watch and home, and a close button.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers "Prefabs/UIScreens/GameOver".
void RegisterGameOverTemplate(engine::Engine& engine);

}  // namespace content
