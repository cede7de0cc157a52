/*
 * Moves a collider into and out of the Box2D world. OnEnable only files a request; EnterSimulation
 * later picks the body, either that of the nearest Rigidbody2D or a static one made for this
 * collider, and AttachTo builds the fixtures on it. LeaveSimulation undoes all of this for
 * disabling, refreshing and destruction alike, and its callers decide whether exits are collected
 * and when they are sent.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/FixtureBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() {
    // Normally OnDisable has already taken the collider out of the world.
    if (!world_) return;
    world_->Cancel(this);
    // No exit list is passed, so no callback runs from inside the destructor.
    LeaveSimulation(nullptr);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return attached_;
}

const std::string& Collider2D::tag() const {
    return gameObject()->tag;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    // Flushing first lets a collider that was enabled since the last step get its fixtures before
    // they are tested.
    if (world_) world_->Flush();
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](const b2Fixture* f) {
        return f->TestPoint({point.x, point.y});
    });
}

void Collider2D::Refresh() {
    if (!simulated_) return;
    // The contacts end here and begin again after the next step, as a trigger if it became one.
    std::vector<ContactExit> exits;
    LeaveSimulation(&exits);
    EnterSimulation();
    world_->Flush();
    // Sent last, when the collider is already rebuilt: a callback may destroy it, so no member is
    // touched afterwards.
    ContactTracker::SendExits(exits);
}

void Collider2D::OnEnable() {
    world_ = &PhysicsWorld::Ensure(engine());
    world_->RequestCollider(this);
}

void Collider2D::OnDisable() {
    if (!world_) return;
    world_->Cancel(this);
    std::vector<ContactExit> exits;
    LeaveSimulation(&exits);
    ContactTracker::SendExits(exits);
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    return gameObject()->GetComponentInParent<Rigidbody2D>();
}

void Collider2D::EnterSimulation() {
    if (simulated_ || !isActiveAndEnabled()) return;
    if (Rigidbody2D* rb = FindRigidbody()) {
        // A rigid body without its Box2D body yet picks the collider up when it gets one.
        if (rb->body_) AttachTo(*rb->body_, rb, rb->Frame().Inverse() * transform().LocalToWorld());
        return;
    }
    const Vec3 position = transform().position();
    const float degrees = transform().rotation();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(position.x, position.y);
    def.angle = degrees * kDegToRad;
    // The body carries an Object pointer, whereas the fixtures carry a Collider2D pointer; code
    // reading either back must cast to that same type.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<Object*>(this));
    staticBody_ = world_->box2d().CreateBody(&def);
    // The frame has unit scale, so the object's scale stays in the product and is baked into the
    // fixtures, as a Box2D body has none. At scale 2, the object's point (1, 0) becomes (2, 0) on
    // the body.
    const Affine2 frame = Affine2::Trs(position.xy(), degrees, {1, 1});
    AttachTo(*staticBody_, nullptr, frame.Inverse() * transform().LocalToWorld());
}

void Collider2D::AttachTo(b2Body& body, Rigidbody2D* rigidbody, const Affine2& toBody) {
    FixtureBuilder builder(body, *this, toBody, fixtures_);
    BuildShapes(builder);
    // Set even if the builder refused every shape, so that LeaveSimulation still unhooks the
    // collider from its body.
    simulated_ = true;
    attached_ = rigidbody;
    if (!rigidbody) return;
    rigidbody->colliders_.push_back(this);
    world_->MarkMassDirty(rigidbody);
}

void Collider2D::LeaveSimulation(std::vector<ContactExit>* exits) {
    if (!simulated_) return;
    // Must come before the fixtures go: destroying them makes Box2D call EndContact, which then
    // finds no pair and does not queue a second exit.
    if (exits) world_->contacts().Forget(*this, *exits);
    b2Body* body = attached_ ? attached_->body_ : staticBody_;
    if (body)
        for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
    fixtures_.clear();
    if (attached_) {
        std::erase(attached_->colliders_, this);
        world_->MarkMassDirty(attached_);
        attached_ = nullptr;
    }
    if (staticBody_) {
        world_->box2d().DestroyBody(staticBody_);
        staticBody_ = nullptr;
    }
    simulated_ = false;
}

// Updates position and angle only; a changed scale is part of the fixtures and needs Refresh.
void Collider2D::SyncStaticPose() {
    if (!staticBody_) return;
    const Vec3 position = transform().position();
    staticBody_->SetTransform({position.x, position.y}, transform().rotation() * kDegToRad);
}

}  // namespace engine
