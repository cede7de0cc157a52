/*
 * Checks how a rigid body behaves behind the engine's interface: switching to kinematic, angle
 * units, the exchange of poses with transforms, activation, mass, forces and sleep. A step lasts
 * 0.02 s, so 50 steps make one second. Stepping writes the body's pose to the transform, while the
 * other direction needs an explicit call once the body is running. Setters and impulses show their
 * effect at once; forces and torques change the velocity in the next step.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsKit.h"

using namespace physics_test;

namespace {

class RigidbodyTest : public ::testing::Test, public Scene {};

TEST_F(RigidbodyTest, KinematicSwitchStopsAndHoldsTheBody) {
    Rigidbody2D* box = Box("box", {0, 10});
    Steps(25);
    // The body must be moving before the switch, or the zero velocity below would prove nothing.
    ASSERT_LT(box->velocity().y, -3.0f);
    box->SetIsKinematic(true);
    EXPECT_EQ(box->velocity(), (Vec2{0, 0}));
    const Vec2 held = box->position();
    Steps(25);
    EXPECT_EQ(box->position(), held);
    EXPECT_TRUE(box->isKinematic());
    box->SetIsKinematic(false);
    Steps(10);
    // Dynamic again, the body falls from where it was held, without being placed anew.
    EXPECT_LT(box->position().y, held.y - 0.1f);
    EXPECT_EQ(box->bodyType(), RigidbodyType2D::Dynamic);
}

TEST_F(RigidbodyTest, AnglesAreDegreesFrom0To360AtTheApi) {
    world().SetGravity({0, 0});
    Rigidbody2D* box = Box("box", {0, 0});
    box->SetAngularDrag(0);
    box->SetAngularVelocity(90);
    // The interface takes degrees per second while Box2D stores radians, so 90 must arrive as pi /
    // 2.
    EXPECT_NEAR(box->box2dBody()->GetAngularVelocity(), kPi / 2, 1e-5f);
    Steps(50);  // one second
    EXPECT_NEAR(box->rotation(), 90, 0.01f);
    EXPECT_NEAR(box->transform().rotation(), 90, 0.01f);
    EXPECT_NEAR(box->angularVelocity(), 90, 1e-3f);

    struct Case {
        float set;
        float expected;
    };
    // Any angle is brought into the range from 0 up to 360: -90 + 360 = 270, 450 - 360 = 90, and
    // 720 becomes 0. MoveRotation updates body and transform at once, with no step between.
    for (const Case c : {Case{-90, 270}, Case{450, 90}, Case{720, 0}, Case{359, 359}}) {
        box->MoveRotation(c.set);
        EXPECT_NEAR(box->rotation(), c.expected, 1e-3f) << c.set;
        EXPECT_NEAR(box->transform().rotation(), c.expected, 1e-3f) << c.set;
    }
    box->SetAngularVelocity(-360);  // turning clockwise past 0 wraps to just under 360
    box->MoveRotation(10);
    Steps(2);
    // Two steps of 0.02 s at 360 degrees per second turn 14.4 degrees, so 10 becomes -4.4 and is
    // reported as 355.6. The angular velocity set before MoveRotation survives it.
    EXPECT_NEAR(box->rotation(), 10 - 14.4f + 360, 0.01f);
}

TEST_F(RigidbodyTest, BodyStartsWhereTheObjectIsPlacedAfterAddingIt) {
    GameObject* o = engine.CreateObject("late");
    o->AddComponent<BoxCollider2D>();
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->transform().localPosition = {7, 3, 2};  // placed after the components, same frame
    o->transform().localRotation = 30;
    Steps(1);
    // Only x and the angle are compared with the placement, since gravity already acts on y in
    // this step.
    EXPECT_NEAR(rb->position().x, 7, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    EXPECT_EQ(o->transform().localPosition.z, 2);  // depth is left alone
}

TEST_F(RigidbodyTest, PosesFlowToTransformsAndTeleportsAreExplicit) {
    GameObject* parent = engine.CreateObject("parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localRotation = 90;
    GameObject* child = engine.CreateObject("child", parent);
    child->transform().localPosition = {2, 0, 0};  // world (10, 2)
    child->AddComponent<BoxCollider2D>();
    auto* rb = child->AddComponent<Rigidbody2D>();
    Steps(10);
    // The parent's quarter turn sends the child's local (2, 0) to (0, 2), hence the start at (10,
    // 2). The body falls in world space, and its pose must be turned back into the rotated
    // parent's frame for the transform to agree.
    const Vec3 world = child->transform().position();
    EXPECT_NEAR(world.x, rb->position().x, 1e-4f);
    EXPECT_NEAR(world.y, rb->position().y, 1e-4f);
    EXPECT_LT(world.y, 2.0f);
    EXPECT_NEAR(child->transform().rotation(), rb->rotation(), 1e-3f);

    // Moving the transform by hand does not move the body ...
    child->transform().SetPosition({-5, 40, 0});
    // The step writes the body's pose over the hand-made change, so the transform returns to the
    // body's x.
    Steps(1);
    EXPECT_NEAR(rb->position().x, world.x, 1e-3f);
    EXPECT_NEAR(child->transform().position().x, world.x, 1e-3f);
    // ... until it is asked for.
    child->transform().SetPosition({-5, 40, 0});
    rb->SyncFromTransform();
    EXPECT_NEAR(rb->position().x, -5, 1e-4f);
    EXPECT_NEAR(rb->position().y, 40, 1e-4f);
    // MovePosition sets body and transform together; no step is needed before the transform shows
    // it.
    rb->MovePosition({3, 3});
    EXPECT_NEAR(child->transform().position().x, 3, 1e-4f);
}

TEST_F(RigidbodyTest, DeactivatedObjectsLeaveTheSimulation) {
    GameObject* ground = Ground(0);
    Rigidbody2D* box = Box("box", {0, 0.5f});
    Steps(20);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
    const int bodies = world().bodyCount();
    ground->SetActive(false);
    // Deactivating takes the body out of the world immediately, which lets the box fall through
    // where the ground was.
    EXPECT_EQ(world().bodyCount(), bodies - 1);
    Steps(40);
    EXPECT_LT(box->position().y, -1.0f);
    const Vec2 falling = box->velocity();
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(box->isSimulated());
    const Vec2 frozen = box->position();
    Steps(10);
    EXPECT_EQ(box->position(), frozen);
    box->gameObject()->SetActive(true);
    // The velocity is kept while the object is inactive, and the position did not change either.
    EXPECT_NEAR(box->velocity().y, falling.y, 1e-4f);  // it carries on where it left off
    ground->SetActive(true);
    EXPECT_EQ(world().bodyCount(), bodies);
}

TEST_F(RigidbodyTest, MassAndCentreOfMassAreSetNotDerived) {
    GameObject* o = engine.CreateObject("car");
    o->AddComponent<BoxCollider2D>()->size = {2, 0.5f};
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetMass(300);
    EXPECT_FLOAT_EQ(rb->mass(), 300);
    // A solid box has inertia m(w² + h²) / 12, here 300 * 4.25 / 12 = 106.25. It scales with the
    // set mass, not with the collider's density.
    EXPECT_NEAR(rb->inertia(), 300 * (4 + 0.25f) / 12, 0.1f);
    rb->SetCenterOfMass({0.2f, -0.3f});
    EXPECT_NEAR(rb->centerOfMass().x, 0.2f, 1e-5f);
    EXPECT_NEAR(rb->centerOfMass().y, -0.3f, 1e-5f);
    EXPECT_NEAR(rb->inertia(), 300 * (4 + 0.25f) / 12, 0.1f);  // about the moved centre
    o->transform().localRotation = 90;
    rb->SyncFromTransform();
    // A quarter turn counter-clockwise maps (x, y) to (-y, x), so the local centre (0.2, -0.3)
    // lies at (0.3, 0.2) in the world.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.3f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 0.2f, 1e-4f);
    // A collider added later keeps the set mass and centre.
    o->AddComponent<BoxCollider2D>()->offset = {3, 0};
    EXPECT_FLOAT_EQ(rb->mass(), 300);
    EXPECT_NEAR(rb->centerOfMass().x, 0.2f, 1e-5f);
    rb->SetUseAutoMass(true);
    // Automatic mass and the centre are separate settings: the centre set by hand has to be
    // dropped too before it follows the colliders.
    rb->ResetCenterOfMass();
    EXPECT_NEAR(rb->mass(), 2 * 0.5f + 1, 1e-4f);  // densities 1
    // The areas are 2 * 0.5 = 1 at x = 0 and 1 at x = 3, so the mass is 2 and the centre lies at
    // 1.5.
    EXPECT_NEAR(rb->centerOfMass().x, 3.0f * 1 / 2, 1e-4f);
}

TEST_F(RigidbodyTest, ForcesAndTorqueFollowTheirFrames) {
    world().SetGravity({0, 0});
    Rigidbody2D* box = Box("box", {0, 0}, {1, 1}, 2);
    box->MoveRotation(90);
    box->AddRelativeForce({100, 0});  // along the body's own x, which points up now
    Steps(1);
    EXPECT_NEAR(box->velocity().x, 0, 1e-4f);
    // Force over mass times one step: 100 / 2 * 0.02 = 1.
    EXPECT_NEAR(box->velocity().y, 100.0f / 2 * 0.02f, 1e-4f);
    box->AddForce({0, -50}, ForceMode2D::Impulse);
    // An impulse is not scaled by the step and acts at once: -50 / 2 = -25 on top of the 1 from
    // before.
    EXPECT_NEAR(box->velocity().y, 1.0f - 25.0f, 1e-4f);
    box->AddTorque(10);
    Steps(1);
    EXPECT_GT(box->angularVelocity(), 0);  // positive torque turns counter-clockwise
}

TEST_F(RigidbodyTest, RestingBodiesSleepAndForcesWakeThem) {
    Ground(0);
    Rigidbody2D* box = Box("box", {0, 0.5f});
    Steps(100);
    // Two seconds at rest are enough for Box2D to put the body to sleep; the wake-up checks mean
    // nothing unless it is asleep first.
    ASSERT_FALSE(box->IsAwake());
    box->AddForce({1, 0});
    EXPECT_TRUE(box->IsAwake());
    // Put back to sleep by hand so that the torque is tested on its own, not on a body the force
    // has woken.
    box->Sleep();
    box->AddTorque(1);
    EXPECT_TRUE(box->IsAwake());
}

}  // namespace
