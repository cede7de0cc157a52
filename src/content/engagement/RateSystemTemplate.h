// The rating screen's template ("Prefabs/UIScreens/RateSystem") and the rating counter of the
// home scene.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers the rating screen's template.
void RegisterEngagementTemplates(engine::Engine& engine);

/// Places the rating counter in the scene being built (one load of the scene, one count).
void PlaceRateSystem(engine::Engine& engine);

}  // namespace content
