// The win screen "Prefabs/UIScreens/Win": the popup with the bonus and the best distance and
// replay, watch and home, under the win alert (stars over a gold ribbon) until it is tapped.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers "Prefabs/UIScreens/Win".
void RegisterWinTemplate(engine::Engine& engine);

}  // namespace content
