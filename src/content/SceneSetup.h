// What every scene that shows screens carries: the canvas the stack places screens under, the
// screen stack, the language texts, the input gate with the scene's event system, and the audio manager with its
// source and clips. The home scene and every stage scene start with it.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

/// Builds the screen set-up into the current scene and returns the canvas object.
engine::GameObject* BuildScreenSetup(engine::Engine& engine);

}  // namespace content
