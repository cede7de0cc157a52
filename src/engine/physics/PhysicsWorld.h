// The 2D physics module over Box2D: gravity -9.81 m/s², one step of 0.02 s per engine fixed
// step. Each step first brings newly enabled bodies, colliders and joints into the world,
// then steps Box2D, writes the poses of bodies that moved into their objects' transforms,
// and finally delivers the trigger and collision callbacks buffered during the step (and
// the 3D trigger channel's). Added to an engine on first use (Ensure). Metres, kilograms,
// seconds; degrees at the API.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/physics/PhysicsTypes.h"

class b2World;

namespace engine {

class Collider2D;
class ContactTracker;
class Rigidbody2D;
class ShapeQuery;
class TriggerChannel3D;
class WheelJoint2D;

class PhysicsWorld final : public EngineModule {
  public:
    /// An empty world with gravity (0, -9.81).
    PhysicsWorld();
    /// Frees the Box2D world (the objects using it are gone by then).
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The physics module of engine, or null when nothing has used physics yet.
    static PhysicsWorld* Of(Engine& engine);
    /// The physics module of engine, added first when missing.
    static PhysicsWorld& Ensure(Engine& engine);

    /// Velocity iterations of the contact and joint solver per step.
    int velocityIterations = 8;
    /// Position iterations of the contact and joint solver per step.
    int positionIterations = 3;

    /// Gravity, metres per second squared ((0, -9.81) by default).
    Vec2 gravity() const;
    /// Sets the gravity, metres per second squared.
    void SetGravity(Vec2 gravity);

    /// One engine fixed step: Step(dt).
    void FixedStep(Engine& engine, float dt) override;
    /// Steps the world by dt seconds: pending bodies in, Box2D step, poses out, callbacks.
    void Step(float dt);

    /// Sweeps a circle of radius metres from origin along direction over distance metres and
    /// returns the closest hit (distance 0 for a collider the circle starts in), or none.
    /// Triggers are skipped unless the filter includes them.
    std::optional<CastHit2D> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                        const QueryFilter2D& filter = {});
    /// Whether that sweep hits anything: the same test, ended at the first collider it meets
    /// (a ground probe needs no closest hit).
    bool CircleCastHits(Vec2 origin, float radius, Vec2 direction, float distance,
                        const QueryFilter2D& filter = {});
    /// That test for several sweeps of one radius at once (both wheels of a car), with one
    /// broad-phase query around them: hits[i] tells whether the sweep from origins[i] hits.
    void CircleCastsHit(std::span<const Vec2> origins, float radius, Vec2 direction, float distance,
                        const QueryFilter2D& filter, std::span<bool> hits);
    /// The first collider that contains the world point, or null (chains and edges never do).
    Collider2D* OverlapPoint(Vec2 point, const QueryFilter2D& filter = {});

    /// Moves every body to its object's transform (after game code moved objects by hand).
    void SyncTransforms();
    /// Brings bodies, colliders and joints enabled since the last step into the world now.
    void Flush();

    /// Number of Box2D bodies in the world (static collider bodies included), pending ones in.
    int bodyCount();
    /// True while the two colliders touch (as last reported by a step).
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    /// The Box2D world, for engine parts and tests that need what the API does not offer.
    b2World& box2d() { return *world_; }

  private:
    friend class Collider2D;
    friend class Collider3D;
    friend class Rigidbody2D;
    friend class WheelJoint2D;

    void RequestBody(Rigidbody2D* body);
    void RequestCollider(Collider2D* collider);
    void Cancel(Rigidbody2D* body);
    void Cancel(Collider2D* collider);
    void AddMoving(Rigidbody2D* body);
    void RemoveMoving(Rigidbody2D* body);
    void MarkMassDirty(Rigidbody2D* body);
    void AddJoint(WheelJoint2D* joint);
    void RemoveJoint(WheelJoint2D* joint);
    void DisconnectJointsOf(const Rigidbody2D* body);
    void RefreshSprings(const Rigidbody2D* body);
    void SyncMovedBodies();
    ContactTracker& contacts() { return *contacts_; }
    TriggerChannel3D& triggers3D() { return *triggers3D_; }

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<ShapeQuery> query_;
    std::unique_ptr<TriggerChannel3D> triggers3D_;
    std::vector<Rigidbody2D*> pendingBodies_;
    std::vector<Collider2D*> pendingColliders_;
    std::vector<Rigidbody2D*> massDirty_;
    std::vector<Rigidbody2D*> moving_;  // dynamic and kinematic bodies whose poses are synced
    std::vector<WheelJoint2D*> joints_;
    std::vector<Rigidbody2D*> scratchBodies_;
    std::vector<Collider2D*> scratchColliders_;
    bool dirty_ = false;
    bool flushing_ = false;
};

}  // namespace engine
