// Plain values of the 2D physics API: body types, force modes, the wheel motor and suspension,
// what a collision callback receives, and what a query asks for and answers. Units: metres,
// kilograms, seconds; angles in degrees (counter-clockwise positive).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// How a rigid body moves.
enum class RigidbodyType2D {
    Dynamic,    ///< moved by forces, gravity and contacts
    Kinematic,  ///< moved only by its velocity; pushes dynamic bodies, ignores forces
    Static,     ///< never moves
};

/// How AddForce and AddTorque apply their amount.
enum class ForceMode2D {
    Force,    ///< newtons (newton-metres for torque) over the coming step
    Impulse,  ///< newton-seconds (newton-metre-seconds for torque), at once
};

/// A wheel joint's motor: copied out, edited and written back by the car.
struct JointMotor2D {
    /// Target speed of the wheel relative to its body, degrees per second; negative turns the
    /// wheel clockwise, which drives a car facing +x forward.
    float motorSpeed = 0;
    /// The largest torque the motor may apply to reach its speed, newton-metres.
    float maxMotorTorque = 10000;
};

/// A wheel joint's spring along its suspension axis.
struct JointSuspension2D {
    /// Damping of the spring: 0 bounces freely, 1 is critically damped.
    float dampingRatio = 0.7f;
    /// Oscillation frequency of the spring, hertz; 0 or less locks the suspension rigid.
    float frequency = 2;
    /// World angle along which the wheel moves when the joint is made, degrees (90 = up).
    float angle = 90;
};

/// What OnCollisionEnter2D / OnCollisionExit2D receive: the other side of the contact.
struct Collision2D {
    Collider2D* collider = nullptr;       ///< the other collider
    Rigidbody2D* rigidbody = nullptr;     ///< the other collider's rigid body (null when static)
    GameObject* gameObject = nullptr;     ///< the other collider's object
    Vec2 point;                           ///< a world point of the contact (zero on exit)
    Vec2 normal;                          ///< unit normal from the other collider toward this one
    float relativeSpeed = 0;              ///< speed of approach at the contact, metres per second
    Collider2D* otherCollider = nullptr;  ///< the receiving side's own collider
};

/// What a query considers.
struct QueryFilter2D {
    /// Only colliders whose object carries this tag ("Ground"); empty for any tag.
    std::string_view tag;
    /// Whether trigger colliders are hit too.
    bool includeTriggers = false;
};

/// The first hit of a shape cast.
struct CastHit2D {
    Collider2D* collider = nullptr;  ///< the collider hit
    Vec2 point;                      ///< world point of the hit
    Vec2 normal;                     ///< unit surface normal at the hit, toward the cast shape
    float distance = 0;              ///< metres travelled before the hit (0 when starting inside)
    std::string tag;                 ///< the tag of the collider's object
};

}  // namespace engine
