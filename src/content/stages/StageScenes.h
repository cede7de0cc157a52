// The stage scenes "Level0", "Level1", ...: one per stage of the catalog, each built from the
// stage's data (length, awards, terrain, friction, gravity, coins, fuel, theme). A stage scene
// carries the screen set-up, the stage loader that creates the race manager and the selected
// car, the race camera, the sky and scrolling scenery, the ground with its chain collider, the
// coins, the fuel-can sets, the distance signs and the finish gate.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

/// Height above the ground at x = 0 where the car is created (a car's origin is where its
/// wheels touch the ground), metres.
inline constexpr float kStartLift = 0.1f;
/// Height of a car's body above its origin, roughly, metres: where the camera looks at first.
inline constexpr float kBodyHeight = 1.8f;
/// The race camera's orthographic size at the start, metres.
inline constexpr float kStageCameraSize = 9;

/// The scene name of a stage: "Level" followed by its number.
std::string StageSceneName(int stageId);
/// Registers one scene per stage of the catalog.
void RegisterStageScenes(engine::Engine& engine);
/// Builds the scene of a stage into the current scene (an unknown stage is logged and stage 0 is
/// built).
void BuildStageScene(engine::Engine& engine, int stageId);

}  // namespace content
