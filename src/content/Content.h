// Everything the game registers with the engine: its scenes by name and its templates by
// resource path. Registration builds nothing; scenes are built when loaded.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

/// The scene a run starts in when no other is asked for.
inline const std::string kFirstScene = "Loading";

/// Registers every scene and template of the game.
void RegisterContent(engine::Engine& engine);

}  // namespace content
