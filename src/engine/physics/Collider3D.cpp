/*
 * Keeps a box registered with the world's 3D trigger channel while it is enabled, and works out
 * its world bounds from the current transform on each call.
 */
#include "engine/physics/Collider3D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerChannel3D.h"

namespace engine {

Collider3D::~Collider3D() {
    if (world_ && registered_) world_->triggers3D().Remove(this);
}

const std::string& Collider3D::tag() const {
    return gameObject()->tag;
}

Bounds3 Collider3D::bounds() const {
    const Transform& t = transform();
    const Vec2 scale = t.lossyScale();
    // The 2D lossy scale has no depth, so z is multiplied up the parents: 2 under a parent of 3
    // gives 6.
    float depthScale = t.localScale.z;
    for (const GameObject* p = gameObject()->parent(); p; p = p->parent())
        depthScale *= p->transform().localScale.z;
    const Vec3 position = t.position();
    const Vec3 middle{position.x + center.x * scale.x, position.y + center.y * scale.y,
                      position.z + center.z * depthScale};
    // The absolute value keeps min below max under a negative scale: size 1 at scale -2 has
    // half-length 1.
    const Vec3 half{0.5f * std::fabs(size.x * scale.x), 0.5f * std::fabs(size.y * scale.y),
                    0.5f * std::fabs(size.z * depthScale)};
    return {middle - half, middle + half};
}

void Collider3D::OnEnable() {
    world_ = &PhysicsWorld::Ensure(engine());
    world_->triggers3D().Add(this);
}

void Collider3D::OnDisable() {
    if (world_) world_->triggers3D().Remove(this);
}

}  // namespace engine
