/*
 * Derives the track and the car from one height function and from kSandboxCar. The collider takes
 * its points from that function, and the scene draws its ground from the same points, so what is
 * seen and what is driven on agree. The car is a body and two wheels side by side under a root,
 * tied together by wheel joints. The wheels need their rigid bodies before the joints can look
 * them up, and the driver comes last because it is given the rear joint.
 */
#include "content/sandbox/SandboxTrack.h"

#include <algorithm>
#include <cmath>

#include "content/sandbox/SandboxDriver.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace content {

namespace {

constexpr float kTrackStart = -30;  // metres; the left wall stands here
constexpr float kTrackEnd = 400;    // metres; the right wall stands here
constexpr float kWallHeight = 12;   // metres above the surface at either end
constexpr float kPointSpacing = 1;  // metres between surface points

float SmoothStep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    // Eases from 0 to 1 with no slope at either end, so the waves set in without a kink; halfway,
    // t = 0.5 gives 0.25 * 2 = 0.5.
    return t * t * (3 - 2 * t);
}

engine::GameObject* AddWheel(engine::Engine& engine, engine::GameObject* root, const char* name,
                             engine::Vec2 at) {
    engine::GameObject* wheel = engine.CreateObject(name, root);
    wheel->transform().localPosition = at;
    auto* tyre = wheel->AddComponent<engine::CircleCollider2D>();
    tyre->radius = kSandboxCar.wheelRadius;
    tyre->friction = kSandboxCar.tyreFriction;
    wheel->AddComponent<engine::Rigidbody2D>()->SetMass(kSandboxCar.wheelMass);
    return wheel;
}

engine::WheelJoint2D* AddAxle(engine::GameObject* body, engine::GameObject* wheel,
                              engine::Vec2 anchor) {
    auto* joint = body->AddComponent<engine::WheelJoint2D>();
    joint->anchor = anchor;
    joint->SetConnectedBody(wheel->GetComponent<engine::Rigidbody2D>());
    joint->SetSuspension({kSandboxCar.suspensionDamping, kSandboxCar.suspensionFrequency, 90});
    return joint;
}

}  // namespace

float SandboxGroundHeight(float x) {
    // Three waves whose amplitude grows from nothing at the start to 1.6 times near the end.
    const float amplitude = SmoothStep(10, 160, x) * (1 + 0.6f * SmoothStep(200, 380, x));
    return amplitude *
           (3.0f * std::sin(x / 25) + 1.5f * std::sin(x / 11 + 1) + 0.6f * std::sin(x / 5.3f + 2));
}

std::vector<engine::Vec2> SandboxTerrainPoints() {
    std::vector<engine::Vec2> points;
    points.push_back({kTrackStart, SandboxGroundHeight(kTrackStart) + kWallHeight});
    // Gives 431 surface points; the small margin lets in the one at 400 even if the summed steps
    // overshoot slightly.
    for (float x = kTrackStart; x <= kTrackEnd + 1e-3f; x += kPointSpacing)
        points.push_back({x, SandboxGroundHeight(x)});
    points.push_back({kTrackEnd, SandboxGroundHeight(kTrackEnd) + kWallHeight});
    return points;
}

engine::GameObject* BuildSandboxTerrain(engine::Engine& engine) {
    engine::GameObject* terrain = engine.CreateObject("Terrain");
    terrain->tag = "Ground";
    auto* chain = terrain->AddComponent<engine::ChainCollider2D>();
    chain->points = SandboxTerrainPoints();
    chain->friction = kSandboxCar.groundFriction;
    return terrain;
}

SandboxCar BuildSandboxCar(engine::Engine& engine, engine::Vec2 start) {
    const SandboxCarSpec& spec = kSandboxCar;
    SandboxCar car;
    car.root = engine.CreateObject("SandboxCar");
    // For start (2, 0.44) the root goes to (2.75, 0.89). The body gets no offset of its own, so
    // its frame matches the root's, and the same anchors serve to place the wheels and to fix the
    // joints.
    car.root->transform().localPosition = start - spec.rearAnchor;  // the body's centre

    car.body = engine.CreateObject("Body", car.root);
    car.body->tag = "Player";
    auto* chassis = car.body->AddComponent<engine::BoxCollider2D>();
    chassis->size = spec.bodySize;
    chassis->friction = spec.bodyFriction;
    auto* rb = car.body->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(spec.bodyMass);
    rb->SetCenterOfMass(spec.centerOfMass);

    car.rearWheel = AddWheel(engine, car.root, "RearWheel", spec.rearAnchor);
    car.frontWheel = AddWheel(engine, car.root, "FrontWheel", spec.frontAnchor);
    car.rearJoint = AddAxle(car.body, car.rearWheel, spec.rearAnchor);
    car.rearJoint->SetUseMotor(true);
    // At speed 0 the motor resists turning with up to its full torque, so it acts as a brake until
    // another speed is set.
    car.rearJoint->SetMotor({0, spec.motorTorque});
    car.frontJoint = AddAxle(car.body, car.frontWheel, spec.frontAnchor);

    car.driver = car.body->AddComponent<SandboxDriver>();
    car.driver->rearWheel = car.rearJoint;
    car.driver->topMotorSpeed = spec.topMotorSpeed;
    return car;
}

}  // namespace content
