/*
 * Keeps a rigid body's settings in fields and mirrors them into a Box2D body that lives from
 * CreateBody to RemoveBody. OnEnable only queues a request; PhysicsWorld::Flush makes the body,
 * which takes over its colliders and then gets its mass. Readers such as velocity() go through
 * Body(), which flushes first, and fall back to the stored value when there is no body. Setters
 * store the value and pass it on if a body exists. WritePose carries the pose out to the
 * transform, SyncFromTransform carries it in.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2dConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr float kMinMass = 1e-4f;

b2BodyType ToBox2d(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Normally OnDisable has already removed the body.
    if (!world_) return;
    RemoveBody();
    world_->Cancel(this);
}

void Rigidbody2D::OnEnable() {
    world_ = &PhysicsWorld::Ensure(engine());
    world_->RequestBody(this);
}

void Rigidbody2D::OnDisable() {
    if (!world_) return;
    RemoveBody();
    // Needed for a body disabled before a flush made it: RemoveBody then returns early and only
    // the queued request has to go.
    world_->Cancel(this);
}

b2Body* Rigidbody2D::Body() const {
    if (world_) world_->Flush();
    return body_;
}

b2Body* Rigidbody2D::box2dBody() const {
    return Body();
}

// Scale stays 1 because a Box2D body has none; the object's scale ends up in the mapped collider
// points instead.
Affine2 Rigidbody2D::Frame() const {
    return Affine2::Trs(transform().position().xy(), transform().rotation(), {1, 1});
}

void Rigidbody2D::CreateBody() {
    if (body_ || !isActiveAndEnabled()) return;
    const Vec3 position = transform().position();
    b2BodyDef def;
    def.type = ToBox2d(type_);
    def.position.Set(position.x, position.y);
    def.angle = transform().rotation() * kDegToRad;
    // Velocities set while there was no body, or saved by RemoveBody, take effect here.
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<Object*>(this));
    body_ = world_->box2d().CreateBody(&def);
    // Starting equal to the body's pose, these keep SyncMovedBodies from writing the transform
    // until the body moves.
    syncedPosition_ = {def.position.x, def.position.y};
    syncedAngle_ = def.angle;
    if (type_ != RigidbodyType2D::Static) world_->AddMoving(this);
    ClaimColliders();
    world_->MarkMassDirty(this);
}

void Rigidbody2D::ClaimColliders() {
    const Affine2 toBody = Frame().Inverse();
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
        // Colliders not yet enabled (world_ unset) join through their own OnEnable.
        if (!c->world_ || !c->isActiveAndEnabled() || c->attached_ == this) continue;
        if (c->FindRigidbody() != this) continue;
        c->LeaveSimulation(nullptr);  // it stood in as static geometry until now
        // Maps from the collider's space through the world into the body's frame. With an
        // unrotated body at (5, 0) and a child at (7, 0) scaled by 2, the child's point (1, 0) is
        // (9, 0) in the world and (4, 0) on the body.
        c->AttachTo(*body_, this, toBody * c->transform().LocalToWorld());
    }
}

void Rigidbody2D::RemoveBody() {
    if (!body_) return;
    velocity_ = ToVec(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRadToDeg;
    std::vector<ContactExit> exits;
    const std::vector<Collider2D*> colliders = colliders_;
    for (Collider2D* c : colliders) c->LeaveSimulation(&exits);
    // Must precede DestroyBody, which deletes the attached Box2D joints and would leave the wheel
    // joints with dangling pointers.
    world_->DisconnectJointsOf(this);
    world_->RemoveMoving(this);
    world_->box2d().DestroyBody(body_);
    body_ = nullptr;
    // Sent last because callbacks run game code: by now body_ is null and the velocities are
    // saved, so a nested RemoveBody simply returns.
    ContactTracker::SendExits(exits);
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    // Starts again from the fixture densities, so the scaling below does not build on an earlier
    // override.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    b2Vec2 center = data.center;
    // Box2D gives the inertia about the body's origin; taking off mass times squared distance
    // leaves it about the centre of mass. With mass 2, centre (3, 0) and I = 20 that is 2; a set
    // mass of 4 doubles it to 4, and with the centre moved to (1, 0) the value written back is 4 +
    // 4 * 1 = 8.
    float centralInertia = data.I - data.mass * b2Dot(center, center);
    if (!autoMass_ && data.mass > 0) {
        centralInertia *= mass_ / data.mass;
        data.mass = mass_;
    }
    if (hasCenter_) center = ToB2(center_);
    // Box2D insists on a positive central inertia; none at all means the body cannot turn.
    data.I = centralInertia > 1e-6f * data.mass ? centralInertia + data.mass * b2Dot(center, center)
                                                : 0.0f;
    data.center = center;
    body_->SetMassData(&data);
}

void Rigidbody2D::MassChanged() {
    if (!body_) return;  // applied when the body is made
    ApplyMass();
    world_->RefreshSprings(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type != type_) {
        type_ = type;
        if (body_) {
            body_->SetType(ToBox2d(type));
            if (type == RigidbodyType2D::Static) {
                world_->RemoveMoving(this);
            } else {
                world_->AddMoving(this);
            }
            // SetType recomputes the mass from the densities, so a set mass or centre has to be
            // applied again; ApplyMass reads type_, which is already updated above.
            MassChanged();
        }
    }
    // Outside the type check, so asking for Kinematic again also halts the body. Forces and
    // damping do not act on a kinematic body, so an old velocity would carry it on.
    if (type == RigidbodyType2D::Kinematic) Stop();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::Stop() {
    velocity_ = {};
    angularVelocity_ = 0;
    if (!body_) return;
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0);
}

float Rigidbody2D::mass() const {
    b2Body* body = Body();
    // Box2D reports zero mass for kinematic and static bodies, so those answer with the stored
    // value.
    if (!body || type_ != RigidbodyType2D::Dynamic) return mass_;
    return body->GetMass();
}

void Rigidbody2D::SetMass(float kilograms) {
    mass_ = std::max(kMinMass, kilograms);
    autoMass_ = false;
    MassChanged();
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
    autoMass_ = automatic;
    MassChanged();
}

Vec2 Rigidbody2D::centerOfMass() const {
    if (b2Body* body = Body()) return ToVec(body->GetLocalCenter());
    return hasCenter_ ? center_ : Vec2{};
}

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
    hasCenter_ = true;
    center_ = local;
    MassChanged();
}

void Rigidbody2D::ResetCenterOfMass() {
    hasCenter_ = false;
    MassChanged();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (b2Body* body = Body()) return ToVec(body->GetWorldCenter());
    return transform().TransformPoint(centerOfMass());
}

float Rigidbody2D::inertia() const {
    b2Body* body = Body();
    if (!body) return 0;
    const b2Vec2 c = body->GetLocalCenter();
    return body->GetInertia() - body->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::velocity() const {
    if (b2Body* body = Body()) return ToVec(body->GetLinearVelocity());
    return velocity_;
}

// Uses body_ without flushing: a body still queued picks the value up in CreateBody.
void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* body = Body()) return body->GetAngularVelocity() * kRadToDeg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
}

void Rigidbody2D::SetDrag(float perSecond) {
    drag_ = std::max(0.0f, perSecond);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float perSecond) {
    angularDrag_ = std::max(0.0f, perSecond);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool frozen) {
    freezeRotation_ = frozen;
    if (!body_) return;
    body_->SetFixedRotation(frozen);  // Box2D recomputes the mass from the densities here
    MassChanged();
}

Vec2 Rigidbody2D::position() const {
    if (b2Body* body = Body()) return ToVec(body->GetPosition());
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    if (b2Body* body = Body()) return Repeat360(body->GetAngle() * kRadToDeg);
    return transform().rotation();
}

// Places the body at once, without sweeping through what lies between, and keeps its angle.
// Without a body the transform is moved, and CreateBody later starts from there.
void Rigidbody2D::MovePosition(Vec2 position) {
    if (b2Body* body = Body()) {
        SetBodyPose(position, body->GetAngle());
        return;
    }
    transform().SetPosition({position.x, position.y, transform().position().z});
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (b2Body* body = Body()) {
        SetBodyPose(ToVec(body->GetPosition()), degrees * kDegToRad);
        return;
    }
    transform().SetRotation(degrees);
}

void Rigidbody2D::SyncFromTransform() {
    if (!Body()) return;
    SetBodyPose(transform().position().xy(), transform().rotation() * kDegToRad);
}

void Rigidbody2D::SetBodyPose(Vec2 position, float radians) {
    body_->SetTransform(ToB2(position), radians);
    // SetTransform does not wake a body; one asleep would hang at its new place.
    body_->SetAwake(true);
    WritePose();
}

void Rigidbody2D::WritePose() {
    const b2Vec2& p = body_->GetPosition();
    const float angle = body_->GetAngle();
    syncedPosition_ = {p.x, p.y};
    syncedAngle_ = angle;
    Transform& t = transform();
    const GameObject* parent = gameObject()->parent();
    if (!parent) {
        t.localPosition.x = p.x;
        t.localPosition.y = p.y;
        t.localRotation = Repeat360(angle * kRadToDeg);
        return;
    }
    const Transform& pt = parent->transform();
    // The transform stores the pose relative to the parent. With an unscaled parent at (10, 0)
    // turned 90 degrees, a body at (10, 2) gets the local position (2, 0).
    const Vec2 local = pt.LocalToWorld().Inverse().Apply({p.x, p.y});
    t.localPosition.x = local.x;
    t.localPosition.y = local.y;
    t.localRotation = Repeat360(angle * kRadToDeg - pt.rotation());
}

// A force acts over the next step, an impulse at once: on a 2 kg body, 10 N over a 0.02 s step
// adds 0.1 m/s, while 10 newton-seconds add 5 m/s. Without a body the call has no effect.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* body = Body();
    if (!body) return;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddRelativeForce(Vec2 force, ForceMode2D mode) {
    if (b2Body* body = Body()) AddForce(ToVec(body->GetWorldVector(ToB2(force))), mode);
}

// Away from the centre of mass this also turns the body: 10 N upward, applied 0.5 m to its right,
// gives a torque of 5 newton-metres.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
    b2Body* body = Body();
    if (!body) return;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulse(ToB2(force), ToB2(point), true);
    } else {
        body->ApplyForce(ToB2(force), ToB2(point), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = Body();
    if (!body) return;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyAngularImpulse(torque, true);
    } else {
        body->ApplyTorque(torque, true);
    }
}

Vec2 Rigidbody2D::GetRelativeVector(Vec2 local) const {
    if (b2Body* body = Body()) return ToVec(body->GetWorldVector(ToB2(local)));
    return Affine2::Trs({}, transform().rotation(), {1, 1}).ApplyVector(local);
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 point) const {
    if (b2Body* body = Body()) return ToVec(body->GetLinearVelocityFromWorldPoint(ToB2(point)));
    return {};
}

bool Rigidbody2D::IsAwake() const {
    b2Body* body = Body();
    return body && body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = Body()) body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Putting a body to sleep in Box2D also zeroes its velocities and pending forces.
    if (b2Body* body = Body()) body->SetAwake(false);
}

}  // namespace engine
