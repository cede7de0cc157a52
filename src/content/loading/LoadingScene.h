// The first scene of a run, "Loading": the splash picture (sky, hills, the game's title, a car
// and a progress bar with "Loading...") under the loading screen, which starts the services
// and moves on to "Home".
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Builds the first scene.
void BuildLoadingScene(engine::Engine& engine);

}  // namespace content
