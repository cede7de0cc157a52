// The race's templates: the heads-up display "Prefabs/UI/GameManager" that carries the race
// manager (distance, coins, fuel gauge and next can, distance bar with its markers, dials,
// nitro, pause, the pedals and the banner board), and the screens a run opens on the stack:
// "Prefabs/UIScreens/Win", "GameOver" and "Paused".
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers the race's display and end-screen templates.
void RegisterRaceTemplates(engine::Engine& engine);

}  // namespace content
