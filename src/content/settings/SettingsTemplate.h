// The settings screen "Prefabs/UIScreens/Settings", opened from the home screen: the music,
// sound and ghost switches, and the rate, language, controls and support buttons.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers "Prefabs/UIScreens/Settings".
void RegisterSettingsTemplate(engine::Engine& engine);

}  // namespace content
