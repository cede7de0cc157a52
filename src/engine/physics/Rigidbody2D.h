// A rigid body: makes its object (and the colliders on it and its children) move under
// gravity, forces and contacts. The Box2D body is made at the object's world pose when the
// component has been enabled: at the next physics step, or earlier when something reads the
// body or pushes it (setters only record, so an object may be configured, then placed). It
// is removed when the component is disabled or destroyed, so a deactivated object leaves the
// simulation. After each step the body's pose is written into the object's transform;
// moving the transform by hand takes effect through SyncFromTransform(). Degrees, metres,
// kilograms, seconds; torque in newton-metres, counter-clockwise positive.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class Collider2D;
struct ContactExit;
class PhysicsWorld;

class Rigidbody2D : public Component {
  public:
    /// Removes the body if it still exists.
    ~Rigidbody2D() override;

    /// Dynamic, kinematic or static.
    RigidbodyType2D bodyType() const { return type_; }
    /// Changes how the body moves; becoming kinematic stops it (velocity zero).
    void SetBodyType(RigidbodyType2D type);
    /// True while the body is kinematic.
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    /// The kinematic switch: true stops the body and holds it (kinematic, velocity zero);
    /// false makes it dynamic again.
    void SetIsKinematic(bool kinematic);

    /// Mass in kilograms (1 unless set, or from the colliders' densities with auto mass).
    float mass() const;
    /// Sets the mass in kilograms; the colliders' densities only share it out.
    void SetMass(float kilograms);
    /// True when the mass comes from the colliders' areas and densities.
    bool useAutoMass() const { return autoMass_; }
    /// Switches between the set mass and the mass from the colliders.
    void SetUseAutoMass(bool automatic);
    /// Centre of mass in the body's own frame, metres.
    Vec2 centerOfMass() const;
    /// Moves the centre of mass, in the body's own frame (it stays there until reset).
    void SetCenterOfMass(Vec2 local);
    /// Lets the colliders decide the centre of mass again.
    void ResetCenterOfMass();
    /// Centre of mass in world space, metres.
    Vec2 worldCenterOfMass() const;
    /// Rotational inertia about the centre of mass, kg·m².
    float inertia() const;

    /// Linear velocity of the body's origin, metres per second.
    Vec2 velocity() const;
    /// Sets the linear velocity, metres per second.
    void SetVelocity(Vec2 velocity);
    /// Angular velocity, degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    /// Sets the angular velocity, degrees per second.
    void SetAngularVelocity(float degreesPerSecond);
    /// Multiplier of the world's gravity for this body (1 by default).
    float gravityScale() const { return gravityScale_; }
    /// Sets the gravity multiplier.
    void SetGravityScale(float scale);
    /// Linear damping, per second (0 by default).
    float drag() const { return drag_; }
    /// Sets the linear damping, per second.
    void SetDrag(float perSecond);
    /// Angular damping, per second (0.05 by default).
    float angularDrag() const { return angularDrag_; }
    /// Sets the angular damping, per second.
    void SetAngularDrag(float perSecond);
    /// True when the body never rotates.
    bool freezeRotation() const { return freezeRotation_; }
    /// Stops or allows rotation.
    void SetFreezeRotation(bool frozen);

    /// World position of the body's origin (its object's position), metres.
    Vec2 position() const;
    /// World rotation, degrees 0..360.
    float rotation() const;
    /// Puts the body at a world position now (a teleport; velocity kept), transform too.
    void MovePosition(Vec2 position);
    /// Turns the body to a world rotation in degrees now, transform too.
    void MoveRotation(float degrees);
    /// Puts the body where its object's transform now is (after moving the object by hand).
    void SyncFromTransform();

    /// Pushes at the centre of mass with a world-space force (newtons) or impulse.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Pushes at the centre of mass with a force given in the body's own frame.
    void AddRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Pushes at a world point with a world-space force.
    void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode = ForceMode2D::Force);
    /// Turns with a torque in newton-metres (or an angular impulse), counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// A direction in the body's own frame, in world space.
    Vec2 GetRelativeVector(Vec2 local) const;
    /// Velocity of a world point moving with the body, metres per second.
    Vec2 GetPointVelocity(Vec2 point) const;

    /// True unless the body sleeps.
    bool IsAwake() const;
    /// Wakes the body.
    void WakeUp();
    /// Puts the body to sleep until something touches or pushes it.
    void Sleep();
    /// True while the body is part of the simulation.
    bool isSimulated() const { return body_ != nullptr; }
    /// The colliders that move with this body.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
    /// The Box2D body (null while not simulated), for engine parts and tests.
    b2Body* box2dBody() const;

    /// Asks for the body to be made at the next step.
    void OnEnable() override;
    /// Removes the body (its colliders' contacts exit now); velocity is kept for later.
    void OnDisable() override;

  private:
    friend class Collider2D;
    friend class PhysicsWorld;
    friend class WheelJoint2D;

    b2Body* Body() const;  // brings pending bodies in first; null when not simulated
    void CreateBody();
    void ClaimColliders();
    void RemoveBody();
    void ApplyMass();
    void MassChanged();
    void Stop();
    void WritePose();
    void SetBodyPose(Vec2 position, float radians);
    // The body's frame from its object's transform: position and rotation, no scale.
    Affine2 Frame() const;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    bool autoMass_ = false;
    bool hasCenter_ = false;
    Vec2 center_;
    Vec2 velocity_;              // kept while not simulated
    float angularVelocity_ = 0;  // degrees per second, kept while not simulated
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    std::vector<Collider2D*> colliders_;
    Vec2 syncedPosition_;  // the pose last written to the transform
    float syncedAngle_ = 0;
    int movingIndex_ = -1;
};

}  // namespace engine
