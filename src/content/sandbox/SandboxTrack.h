// The sandbox's physical world: a hilly chain terrain tagged "Ground" and a two-wheeled car
// on wheel joints, drivable with the arrows (or A/D). Used by the "Sandbox" scene and by the
// physics benchmark, which steps the same bodies through the engine and through bare Box2D.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
class WheelJoint2D;
}  // namespace engine

namespace content {

class SandboxDriver;

/// The sandbox car's build: sizes in metres, masses in kilograms, torque in newton-metres,
/// speeds in degrees per second. The physics benchmark builds its bare Box2D twin from it.
struct SandboxCarSpec {
    engine::Vec2 bodySize{2.2f, 0.6f};        ///< the chassis box
    float bodyMass = 240;                     ///< the chassis; about 300 with the wheels
    engine::Vec2 centerOfMass{0, -0.15f};     ///< lowered a little, in the chassis frame
    float wheelRadius = 0.42f;
    float wheelMass = 30;
    engine::Vec2 rearAnchor{-0.75f, -0.45f};  ///< rear wheel centre in the chassis frame
    engine::Vec2 frontAnchor{0.8f, -0.45f};   ///< front wheel centre in the chassis frame
    float tyreFriction = 0.9f;
    float bodyFriction = 0.4f;
    float groundFriction = 0.8f;
    float motorTorque = 700;                  ///< the rear motor's torque limit
    float topMotorSpeed = 850;                ///< rear wheel speed at full throttle
    float suspensionFrequency = 4;            ///< hertz
    float suspensionDamping = 0.7f;           ///< damping ratio
};

/// The one sandbox car build.
inline constexpr SandboxCarSpec kSandboxCar{};

/// The sandbox terrain's surface points, left to right, in metres: flat around the start,
/// hillier further on (slopes stay under 30 degrees), about 430 m between two end walls.
std::vector<engine::Vec2> SandboxTerrainPoints();

/// Height of the sandbox terrain's surface at x, metres (0 around the start).
float SandboxGroundHeight(float x);

/// The parts of the sandbox car.
struct SandboxCar {
    engine::GameObject* root = nullptr;   ///< holds body and wheels
    engine::GameObject* body = nullptr;   ///< the chassis, tagged "Player"
    engine::GameObject* rearWheel = nullptr;
    engine::GameObject* frontWheel = nullptr;
    engine::WheelJoint2D* rearJoint = nullptr;   ///< on the body, motor on
    engine::WheelJoint2D* frontJoint = nullptr;  ///< on the body, free
    SandboxDriver* driver = nullptr;             ///< on the body; set its throttle to drive
};

/// Creates the terrain object (a chain collider tagged "Ground") and returns it.
engine::GameObject* BuildSandboxTerrain(engine::Engine& engine);

/// Creates the car with its rear wheel centre at start (metres), driven by the arrow keys.
SandboxCar BuildSandboxCar(engine::Engine& engine, engine::Vec2 start);

}  // namespace content
