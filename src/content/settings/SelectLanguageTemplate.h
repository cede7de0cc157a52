// The language screen "Prefabs/UIScreens/SelectLanguage": one button per offered language,
// each from "Prefabs/UI/LanguageButton" (the language's own name and a check mark on the one in
// use), in a scrolled two-column grid.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers "Prefabs/UIScreens/SelectLanguage" and its "Prefabs/UI/LanguageButton".
void RegisterSelectLanguageTemplate(engine::Engine& engine);

}  // namespace content
