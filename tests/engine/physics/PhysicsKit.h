// Shared pieces of the physics tests: an engine at 50 frames per second (one physics step
// per frame), ground and body builders, and a component that journals the physics callbacks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "platform/log.h"

namespace physics_test {

using namespace engine;

/// Writes "Kind:otherObjectName" for every physics callback its object receives.
class Journal : public Component {
  public:
    std::vector<std::string> lines;
    std::vector<Collision2D> collisions;

    void OnTriggerEnter2D(Collider2D& other) override { Log("TriggerEnter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Log("TriggerExit", other); }
    void OnCollisionEnter2D(Collision2D& c) override {
        collisions.push_back(c);
        Log("CollisionEnter", *c.collider);
    }
    void OnCollisionExit2D(Collision2D& c) override { Log("CollisionExit", *c.collider); }
    void OnTriggerEnter(Collider3D& other) override {
        lines.push_back("Enter3D:" + other.gameObject()->name);
    }
    void OnTriggerExit(Collider3D& other) override {
        lines.push_back("Exit3D:" + other.gameObject()->name);
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }

  private:
    void Log(const char* kind, Collider2D& other) {
        lines.push_back(std::string(kind) + ":" + other.gameObject()->name);
    }
};

/// An engine whose every frame is one physics step.
struct Scene {
    Engine engine{std::make_unique<SimulatedClock>(50)};

    Scene() { engine.SetTargetFrameRate(50); }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
    PhysicsWorld& world() { return PhysicsWorld::Ensure(engine); }

    /// A static box whose top face is at y = top, tagged tag.
    GameObject* Ground(float top = 0, const std::string& tag = "Ground", float width = 200) {
        GameObject* g = engine.CreateObject("Ground");
        g->tag = tag;
        g->transform().localPosition = {0, top - 0.5f, 0};
        g->AddComponent<BoxCollider2D>()->size = {width, 1};
        return g;
    }
    /// A dynamic box of size at position.
    Rigidbody2D* Box(const std::string& name, Vec2 position, Vec2 size = {1, 1}, float mass = 1) {
        GameObject* o = engine.CreateObject(name);
        o->transform().localPosition = position;
        o->AddComponent<BoxCollider2D>()->size = size;
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetMass(mass);
        return rb;
    }
    /// A static trigger box of size at position.
    BoxCollider2D* Trigger(const std::string& name, Vec2 position, Vec2 size) {
        GameObject* o = engine.CreateObject(name);
        o->transform().localPosition = position;
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        return box;
    }
};

}  // namespace physics_test
