/*
 * Collects requests from rigidbodies, colliders and wheel joints in lists and carries them into
 * Box2D in one ordered pass, Flush. Step, the casts and the point query run Flush first, so they
 * see what was enabled a moment ago. After the Box2D step, poses go out to the transforms before
 * the callbacks run, so callbacks read current positions. The lists hold raw pointers, so a
 * component must be withdrawn through Cancel, RemoveMoving or RemoveJoint before it dies.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeQuery.h"
#include "engine/physics/TriggerChannel3D.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine {

namespace {

constexpr float kGravity = -9.81f;

template <class T>
void PushOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

// query_ takes a reference to *world_, so world_ has to stay declared before it in the class:
// members are initialized in declaration order.
PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, kGravity))),
      contacts_(std::make_unique<ContactTracker>()),
      query_(std::make_unique<ShapeQuery>(*world_)),
      triggers3D_(std::make_unique<TriggerChannel3D>()) {
    world_->SetContactListener(contacts_.get());
    world_->SetAllowSleeping(true);
}

PhysicsWorld::~PhysicsWorld() {
    // The world goes first: nothing may report to the listener while it is torn down.
    world_->SetContactListener(nullptr);
    world_.reset();
}

PhysicsWorld* PhysicsWorld::Of(Engine& engine) {
    return engine.GetModule<PhysicsWorld>();
}

PhysicsWorld& PhysicsWorld::Ensure(Engine& engine) {
    if (PhysicsWorld* world = Of(engine)) return *world;
    return *engine.AddModule<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
    // Box2D does not move sleeping bodies, so one at rest would ignore the new gravity until
    // something woke it.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::FixedStep(Engine&, float dt) {
    Step(dt);
}

void PhysicsWorld::Step(float dt) {
    Flush();
    world_->Step(dt, velocityIterations, positionIterations);
    SyncMovedBodies();
    contacts_->Deliver();
    triggers3D_->Step();
}

void PhysicsWorld::SyncMovedBodies() {
    for (Rigidbody2D* rb : moving_) {
        const b2Body* body = rb->body_;
        const b2Vec2& p = body->GetPosition();
        // An exact comparison is enough: Box2D leaves a sleeping body's pose untouched, so its
        // transform is not rewritten.
        if (p.x == rb->syncedPosition_.x && p.y == rb->syncedPosition_.y &&
            body->GetAngle() == rb->syncedAngle_)
            continue;
        rb->WritePose();
    }
}

void PhysicsWorld::Flush() {
    // Body() and the queries call Flush too; a call made from inside this pass returns here
    // instead of starting a second one.
    if (!dirty_ || flushing_) return;
    flushing_ = true;
    // Bodies first, so colliders find them; masses before joints, whose springs use them.
    scratchBodies_.swap(pendingBodies_);
    for (Rigidbody2D* rb : scratchBodies_) rb->CreateBody();
    scratchBodies_.clear();
    // As with the bodies, swapping keeps the list being walked apart from new requests and reuses
    // the memory of both vectors.
    scratchColliders_.swap(pendingColliders_);
    for (Collider2D* c : scratchColliders_) c->EnterSimulation();
    scratchColliders_.clear();
    // CreateBody only marks the mass dirty, so it is computed here, once the queued colliders have
    // been attached.
    for (Rigidbody2D* rb : massDirty_) rb->ApplyMass();
    for (WheelJoint2D* joint : joints_) {
        // A joint not yet connected is tried on each pass that has work; a connected one only
        // needs its spring renewed when one of its bodies changed mass.
        if (!joint->joint_) {
            joint->TryConnect();
            continue;
        }
        for (Rigidbody2D* rb : massDirty_)
            if (joint->Joins(rb)) joint->ApplySpring();
    }
    massDirty_.clear();
    flushing_ = false;
    dirty_ = false;
}

std::optional<CastHit2D> PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction,
                                                  float distance, const QueryFilter2D& filter) {
    Flush();
    return query_->CircleCast(origin, radius, direction, distance, filter);
}

bool PhysicsWorld::CircleCastHits(Vec2 origin, float radius, Vec2 direction, float distance,
                                  const QueryFilter2D& filter) {
    Flush();
    return query_->CircleCastHits(origin, radius, direction, distance, filter);
}

void PhysicsWorld::CircleCastsHit(std::span<const Vec2> origins, float radius, Vec2 direction,
                                  float distance, const QueryFilter2D& filter,
                                  std::span<bool> hits) {
    Flush();
    query_->CircleCastsHit(origins, radius, direction, distance, filter, hits);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, const QueryFilter2D& filter) {
    Flush();
    return query_->OverlapPoint(point, filter);
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        // The pointer was stored as an Object*, so it must be read back as that type; dynamic_cast
        // then tells a rigidbody's body from the static body of a collider without one.
        auto* owner = reinterpret_cast<Object*>(b->GetUserData().pointer);
        if (auto* rb = dynamic_cast<Rigidbody2D*>(owner)) {
            rb->SyncFromTransform();
        } else if (auto* collider = dynamic_cast<Collider2D*>(owner)) {
            collider->SyncStaticPose();
        }
    }
}

int PhysicsWorld::bodyCount() {
    Flush();
    return world_->GetBodyCount();
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return contacts_->IsTouching(a, b);
}

void PhysicsWorld::RequestBody(Rigidbody2D* body) {
    PushOnce(pendingBodies_, body);
    dirty_ = true;
}

void PhysicsWorld::RequestCollider(Collider2D* collider) {
    PushOnce(pendingColliders_, collider);
    dirty_ = true;
}

// A body can wait in both lists; an entry left behind would make Flush call into a destroyed
// component.
void PhysicsWorld::Cancel(Rigidbody2D* body) {
    std::erase(pendingBodies_, body);
    std::erase(massDirty_, body);
}

void PhysicsWorld::Cancel(Collider2D* collider) {
    std::erase(pendingColliders_, collider);
}

void PhysicsWorld::AddMoving(Rigidbody2D* body) {
    if (body->movingIndex_ >= 0) return;
    body->movingIndex_ = static_cast<int>(moving_.size());
    moving_.push_back(body);
}

// Fills the gap with the last entry, so removal takes constant time but does not keep the order:
// taking A from [A, B, C] leaves [C, B], with C's index now 0.
void PhysicsWorld::RemoveMoving(Rigidbody2D* body) {
    if (body->movingIndex_ < 0) return;
    Rigidbody2D* last = moving_.back();
    moving_[static_cast<size_t>(body->movingIndex_)] = last;
    last->movingIndex_ = body->movingIndex_;
    moving_.pop_back();
    // Set last, because when body is itself the last entry, last->movingIndex_ is this same field.
    body->movingIndex_ = -1;
}

void PhysicsWorld::MarkMassDirty(Rigidbody2D* body) {
    PushOnce(massDirty_, body);
    dirty_ = true;
}

void PhysicsWorld::AddJoint(WheelJoint2D* joint) {
    PushOnce(joints_, joint);
    dirty_ = true;
}

void PhysicsWorld::RemoveJoint(WheelJoint2D* joint) {
    std::erase(joints_, joint);
}

void PhysicsWorld::RefreshSprings(const Rigidbody2D* body) {
    for (WheelJoint2D* joint : joints_)
        if (joint->Joins(body)) joint->ApplySpring();
}

void PhysicsWorld::DisconnectJointsOf(const Rigidbody2D* body) {
    for (WheelJoint2D* joint : joints_)
        if (joint->Joins(body)) joint->Disconnect();
    dirty_ = true;  // they reconnect once both bodies are back
}

}  // namespace engine
