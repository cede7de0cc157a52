// The first scene of a run. Until the app start-up is built it only shows that the game is
// alive; the start-up sequence takes it over.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Builds the first scene.
void BuildLoadingScene(engine::Engine& engine);

}  // namespace content
