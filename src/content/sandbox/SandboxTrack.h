// The sandbox's physical world: a hilly chain terrain tagged "Ground" and a two-wheeled car
// on wheel joints, drivable with the arrows (or A/D). Used by the "Sandbox" scene and by the
// physics benchmark, which steps the same bodies through the engine and through bare Box2D.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

/// The sandbox terrain's surface points, left to right, in metres.
std::vector<engine::Vec2> SandboxTerrainPoints();

/// The parts of the sandbox car.
struct SandboxCar {
    engine::GameObject* root = nullptr;   ///< holds body and wheels
    engine::GameObject* body = nullptr;   ///< the chassis, tagged "Player"
    engine::GameObject* rearWheel = nullptr;
    engine::GameObject* frontWheel = nullptr;
};

/// Creates the terrain object (a chain collider tagged "Ground") and returns it.
engine::GameObject* BuildSandboxTerrain(engine::Engine& engine);

/// Creates the car with its rear wheel at start (metres), driven by the arrow keys.
SandboxCar BuildSandboxCar(engine::Engine& engine, engine::Vec2 start);

}  // namespace content
