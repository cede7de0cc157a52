// A wheel on a spring: joins this object's Rigidbody2D (the car body) to a connected body
// (the wheel), which turns freely about the anchor and slides along the suspension axis
// against a spring; a motor can turn it. The Box2D joint is made once both bodies are in the
// simulation and removed when either leaves or this component is disabled. The anchors and
// collision switch are read when the joint is made; motor and suspension apply at once.
// Degrees per second, newton-metres, metres, hertz.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

class b2WheelJoint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class WheelJoint2D : public Component {
  public:
    /// Removes the joint if it still exists.
    ~WheelJoint2D() override;

    /// Where the wheel sits, in this body's own frame, metres.
    Vec2 anchor;
    /// The same point in the connected body's frame, metres (computed when auto-configured).
    Vec2 connectedAnchor;
    /// Computes connectedAnchor from anchor when the joint is made.
    bool autoConfigureConnectedAnchor = true;
    /// Lets the two joined bodies collide with each other.
    bool enableCollision = false;

    /// The wheel's rigid body, or null.
    Rigidbody2D* connectedBody() const { return connected_.get(); }
    /// Sets the wheel's rigid body (the joint is remade).
    void SetConnectedBody(Rigidbody2D* body);
    /// This object's rigid body, or null.
    Rigidbody2D* attachedRigidbody() const;

    /// True when the motor drives the wheel.
    bool useMotor() const { return useMotor_; }
    /// Switches the motor on or off (wakes the bodies).
    void SetUseMotor(bool on);
    /// A copy of the motor: speed in degrees per second, torque limit in newton-metres.
    JointMotor2D motor() const { return motor_; }
    /// Writes the motor back; negative speed turns the wheel clockwise (forward for a car
    /// facing +x). A change wakes the bodies.
    void SetMotor(const JointMotor2D& motor);
    /// A copy of the suspension spring.
    JointSuspension2D suspension() const { return suspension_; }
    /// Sets the spring's frequency and damping (the angle applies when the joint is made).
    void SetSuspension(const JointSuspension2D& suspension);

    /// Turning speed of the wheel relative to the body, degrees per second.
    float jointSpeed() const;
    /// How far the wheel has moved along the suspension axis from the anchor, metres.
    float jointTranslation() const;
    /// True while the Box2D joint exists.
    bool isConnected() const;

    /// Asks for the joint to be made once both bodies are simulated.
    void OnEnable() override;
    /// Removes the joint.
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    b2WheelJoint* Joint() const;  // brings pending bodies in first
    void TryConnect();
    void Disconnect();
    void ApplySpring();
    bool Joins(const Rigidbody2D* body) const;

    PhysicsWorld* world_ = nullptr;
    b2WheelJoint* joint_ = nullptr;
    Weak<Rigidbody2D> connected_;
    bool useMotor_ = false;
    JointMotor2D motor_;
    JointSuspension2D suspension_;
};

}  // namespace engine
