/*
 * Sets a scaled downward gravity on the physics world on waking and restores the Earth's on
 * destruction.
 */
#include "content/stages/StageGravity.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace content {

void StageGravity::Awake() {
    engine::PhysicsWorld::Ensure(engine()).SetGravity({0, -kEarth * gravityScale});
}

void StageGravity::OnDestroy() {
    // Nothing is restored when Of returns no world.
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Of(engine()))
        world->SetGravity({0, -kEarth});
}

}  // namespace content
