// The scene "Home": the screen set-up, the home screen with the game's title, the coin
// balance, the selected stage and the start button that takes the player into a race.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Builds the scene "Home".
void BuildHomeScene(engine::Engine& engine);

/// Registers the screens the home scene opens ("Quit-Confirm-Game").
void RegisterHomeTemplates(engine::Engine& engine);

}  // namespace content
