// The base of the 2D colliders: a shape in its object's space that moves with the nearest
// Rigidbody2D on the object or a parent (and is out of the simulation while that body is),
// or stays put as static geometry when there is none.
// A collider enters the simulation at the next physics step after it is enabled (or at the
// next query), reading its fields then; Refresh() re-reads them later. It leaves the
// simulation when disabled or destroyed, and the colliders it was touching get their exit
// callbacks at that moment. The collider's tag is its object's tag.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class b2Body;
class b2Fixture;

namespace engine {

struct ContactExit;
class FixtureBuilder;
class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
  public:
    /// Leaves the world if still in it.
    ~Collider2D() override;

    /// Senses overlaps (trigger callbacks) instead of colliding.
    bool isTrigger = false;
    /// Coulomb friction coefficient, usually 0..1.
    float friction = 0.4f;
    /// Restitution: 0 stops dead, 1 bounces back at full speed.
    float bounciness = 0;
    /// Kilograms per square metre; shares out a body's mass and sets its centre of mass.
    float density = 1;
    /// Shift of the shape in the object's space, metres.
    Vec2 offset;

    /// The rigid body this collider moves with, or null when it is static.
    Rigidbody2D* attachedRigidbody() const;
    /// The tag of the collider's object ("Ground", "Player", ...).
    const std::string& tag() const;
    /// True while the collider is part of the simulation.
    bool isSimulated() const { return simulated_; }
    /// True when the world point lies inside the shape (never for chains and edges).
    bool OverlapPoint(Vec2 point) const;
    /// Re-reads the fields and the shape (after they changed while simulated); its contacts
    /// exit now and enter again after the next step.
    void Refresh();

    /// Asks to join the simulation at the next step.
    void OnEnable() override;
    /// Leaves the simulation; the colliders it touched get their exits now.
    void OnDisable() override;

  protected:
    /// Adds the collider's shapes, in its object's space, to the builder.
    virtual void BuildShapes(FixtureBuilder& builder) const = 0;

  private:
    friend class ContactTracker;
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    Rigidbody2D* FindRigidbody() const;
    // Joins the body of its rigid body (or a static body of its own); from the world's flush.
    void EnterSimulation();
    void AttachTo(b2Body& body, Rigidbody2D* rigidbody, const Affine2& toBody);
    // Leaves the world. With exits, the touching pairs end and their exits are collected
    // there for the caller to deliver; without, the contacts end quietly (a rebuild).
    void LeaveSimulation(std::vector<ContactExit>* exits);
    // Moves a static collider's own body to its object's transform.
    void SyncStaticPose();

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* staticBody_ = nullptr;  // own body when no rigid body carries the collider
    std::vector<b2Fixture*> fixtures_;
    bool simulated_ = false;
};

}  // namespace engine
