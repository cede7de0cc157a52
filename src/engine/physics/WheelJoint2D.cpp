/*
 * Keeps the wheel's settings in the component and mirrors them into a Box2D joint that exists only
 * while both bodies do. Enabling registers with the physics world, and TryConnect later builds the
 * joint from the stored values. Setters therefore just store when no joint exists, while the
 * speed, translation and connection getters go through Joint(), which flushes the world first.
 */
#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/FloatMath.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

WheelJoint2D::~WheelJoint2D() {
    if (!world_) return;
    Disconnect();
    world_->RemoveJoint(this);
}

void WheelJoint2D::OnEnable() {
    world_ = &PhysicsWorld::Ensure(engine());
    world_->AddJoint(this);
}

void WheelJoint2D::OnDisable() {
    if (!world_) return;
    Disconnect();
    world_->RemoveJoint(this);
}

Rigidbody2D* WheelJoint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void WheelJoint2D::SetConnectedBody(Rigidbody2D* body) {
    // Setting the same body again keeps the existing joint and its state.
    if (connected_.get() == body) return;
    Disconnect();
    connected_ = body;
    if (world_ && isActiveAndEnabled()) world_->AddJoint(this);
}

b2WheelJoint* WheelJoint2D::Joint() const {
    if (world_) world_->Flush();
    return joint_;
}

bool WheelJoint2D::isConnected() const {
    return Joint() != nullptr;
}

bool WheelJoint2D::Joins(const Rigidbody2D* body) const {
    return joint_ && body && body->body_ &&
           (joint_->GetBodyA() == body->body_ || joint_->GetBodyB() == body->body_);
}

void WheelJoint2D::TryConnect() {
    // May be called repeatedly: it does nothing while a joint exists or either body is still
    // absent.
    if (joint_ || !isActiveAndEnabled()) return;
    Rigidbody2D* own = attachedRigidbody();
    Rigidbody2D* other = connected_.get();
    if (!own || !other || own == other || !own->body_ || !other->body_) return;
    b2Body* a = own->body_;
    b2Body* b = other->body_;
    if (autoConfigureConnectedAnchor) {
        // Maps the anchor through world space into the wheel's frame, so the joint starts with
        // zero translation. With both bodies unrotated, the car at (0, 0), anchor (1, -0.5) and
        // the wheel at (1, -0.5), this gives (0, 0).
        const b2Vec2 local = b->GetLocalPoint(a->GetWorldPoint({anchor.x, anchor.y}));
        connectedAnchor = {local.x, local.y};
    }
    const float axisAngle = suspension_.angle * kDegToRad;
    b2WheelJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = enableCollision;
    def.localAnchorA.Set(anchor.x, anchor.y);
    def.localAnchorB.Set(connectedAnchor.x, connectedAnchor.y);
    // The suspension angle is a world direction at creation; afterwards the axis turns with the
    // body. At 90 degrees on a body already rotated by 90, the local axis is (1, 0).
    def.localAxisA = a->GetLocalVector({engine::Cos(axisAngle), engine::Sin(axisAngle)});
    def.localAxisA.Normalize();
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDegToRad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    joint_ = static_cast<b2WheelJoint*>(world_->box2d().CreateJoint(&def));
    ApplySpring();
}

void WheelJoint2D::Disconnect() {
    if (!joint_) return;
    world_->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
}

void WheelJoint2D::ApplySpring() {
    if (!joint_) return;
    if (suspension_.frequency > 0) {
        float stiffness = 0, damping = 0;
        // Stiffness depends on both bodies' masses at this moment.
        b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio,
                          joint_->GetBodyA(), joint_->GetBodyB());
        joint_->SetStiffness(stiffness);
        joint_->SetDamping(damping);
        // Releases the zero-length limit that an earlier springless setting may have left on.
        joint_->EnableLimit(false);
    } else {
        // No spring: the wheel is held at the anchor.
        joint_->SetStiffness(0);
        joint_->SetDamping(0);
        joint_->SetLimits(0, 0);
        joint_->EnableLimit(true);
    }
    // Changing stiffness or damping does not wake sleeping bodies, so a resting car would ignore
    // the new spring.
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
}

void WheelJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    if (joint_) joint_->EnableMotor(on);
}

void WheelJoint2D::SetMotor(const JointMotor2D& motor) {
    motor_ = motor;
    b2WheelJoint* joint = joint_;
    if (!joint) return;
    joint->SetMotorSpeed(motor.motorSpeed * kDegToRad);  // wakes the bodies when it changes
    // Repeating unchanged motor values returns before the wake-up, letting a resting car sleep.
    if (joint->GetMaxMotorTorque() == motor.maxMotorTorque) return;
    joint->SetMaxMotorTorque(motor.maxMotorTorque);
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& suspension) {
    suspension_ = suspension;
    ApplySpring();
}

float WheelJoint2D::jointSpeed() const {
    b2WheelJoint* joint = Joint();
    return joint ? joint->GetJointAngularSpeed() * kRadToDeg : 0;
}

float WheelJoint2D::jointTranslation() const {
    b2WheelJoint* joint = Joint();
    return joint ? joint->GetJointTranslation() : 0;
}

}  // namespace engine
