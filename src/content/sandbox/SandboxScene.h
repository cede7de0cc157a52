// The "Sandbox" scene: the engine's parts working together on one screen. The physical
// track and car come from SandboxTrack; this scene dresses them: a gradient sky with sun and
// drifting clouds, mountains and hills scrolling at their own pace, textured ground with a
// grass edge, the jeep with its driver, turning wheels, dust and exhaust, a camera that
// follows and zooms, and the demo canvas of the user-interface toolkit.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// The scene's name.
inline constexpr const char* kSandboxScene = "Sandbox";

/// Builds the sandbox scene.
void BuildSandboxScene(engine::Engine& engine);

}  // namespace content
