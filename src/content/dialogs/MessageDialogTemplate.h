// The one-button message dialog "Prefabs/UI/MessageDialog" as the game draws it over everything:
// its own canvas above every other, a dark backdrop that takes the touches behind it, the
// message and its button on a gold-rimmed panel.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers "Prefabs/UI/MessageDialog".
void RegisterMessageDialogTemplate(engine::Engine& engine);

}  // namespace content
