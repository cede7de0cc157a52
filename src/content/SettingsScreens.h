// The settings corner's screens and the game-drawn dialogs: "Prefabs/UIScreens/Settings" (rate,
// language, support, the music and sound switches, close), "Prefabs/UIScreens/SelectLanguage"
// (one button per language from "Prefabs/UI/LanguageButton" in a scrolled two-column grid) and
// "Prefabs/UI/MessageDialog" (the one-button dialog over everything).
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers the settings, language and dialog templates.
void RegisterSettingsTemplates(engine::Engine& engine);

}  // namespace content
