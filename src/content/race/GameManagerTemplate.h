// The race's heads-up display "Prefabs/UI/GameManager", which carries the race manager: the
// distance, coins, fuel gauge and next can, the distance bar with its markers, the dials, the
// nitro and pause buttons, the pedals and the notice board. Its pictures are in HudArt.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers "Prefabs/UI/GameManager".
void RegisterGameManagerTemplate(engine::Engine& engine);

}  // namespace content
