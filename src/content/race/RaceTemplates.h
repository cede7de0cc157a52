// Every template of a race: its heads-up display and the screens a run opens on the stack.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers "Prefabs/UI/GameManager" and the screens "Paused", "Win", "GameOver" and
/// "WatchReplay".
void RegisterRaceTemplates(engine::Engine& engine);

}  // namespace content
