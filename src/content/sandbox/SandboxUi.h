// The sandbox's demo canvas: a button that bounces with a tween, a scrolling strip and a
// slider, so the user-interface toolkit can be seen in a window and in a screenshot.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Adds the demo canvas to the current scene.
void BuildSandboxUi(engine::Engine& engine);

}  // namespace content
