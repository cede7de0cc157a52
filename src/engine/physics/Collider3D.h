// A box volume in x, y and z for the separate 3D trigger channel (the finish gate listens
// to it). Each physics step, a Collider3D marked as trigger that starts or stops overlapping
// another Collider3D sends OnTriggerEnter / OnTriggerExit(other) to the components of both
// objects. Boxes are axis-aligned: the object's rotation is ignored, its scale is not.
// Disabling or destroying a collider ends its overlaps at once, with their exits. Metres.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

/// An axis-aligned box in world space, metres.
struct Bounds3 {
    Vec3 min;
    Vec3 max;
    /// True when the boxes share some volume (touching faces count).
    bool Overlaps(const Bounds3& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

class Collider3D : public Component {
  public:
    /// Leaves the channel if still in it.
    ~Collider3D() override;

    /// Centre of the box in the object's space, metres.
    Vec3 center;
    /// Edge lengths of the box before the object's scale, metres.
    Vec3 size{1, 1, 1};
    /// Only triggers report overlaps; two plain colliders ignore each other.
    bool isTrigger = false;

    /// The tag of the collider's object.
    const std::string& tag() const;
    /// The box in world space now.
    Bounds3 bounds() const;

    /// Joins the 3D trigger channel.
    void OnEnable() override;
    /// Leaves the channel; the boxes it overlapped get their exits now.
    void OnDisable() override;

  private:
    friend class TriggerChannel3D;

    PhysicsWorld* world_ = nullptr;
    bool registered_ = false;
};

}  // namespace engine
