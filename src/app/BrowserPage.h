// The game's side of the page around it in the browser: the "turn your phone" hint's text in
// the player's language (the page shows the hint while a phone is held upright), the game
// hidden behind that hint (a race pauses and the sound goes quiet as for a hidden tab), and
// where an element of the interface sits on the page and the run's end asked by the page, for
// the page's own tests.
// The desktop has no page: there it installs nothing.
#pragma once

namespace engine {
class Engine;
}

namespace app {

/// Adds the module that serves the page around the game (the browser build only).
void InstallBrowserPage(engine::Engine& engine);

}  // namespace app
