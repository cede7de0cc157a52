/*
 * Checks wheel joints on a small car: motor direction and units, waking, suspension, and how
 * joints come and go with the objects they connect. CarScene builds the car in its resting pose,
 * so a test mostly lets it settle, changes a joint and looks at the bodies after some steps.
 * Joints sit on the chassis object and point to a wheel, so deactivating either end breaks the
 * connection. Speeds are in degrees per second at this level and in radians inside Box2D.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsKit.h"

using namespace physics_test;

namespace {

// A small car facing +x: a chassis with two wheels on sprung wheel joints, motor on the rear.
struct Car {
    // The engine owns the objects; these pointers are plain references and stay valid only as long
    // as the scene they were built in.
    Rigidbody2D* body;
    Rigidbody2D* rear;
    Rigidbody2D* front;
    WheelJoint2D* rearJoint;
    WheelJoint2D* frontJoint;
};

struct CarScene : Scene {
    Rigidbody2D* Wheel(const std::string& name, Vec2 at) {
        GameObject* w = engine.CreateObject(name);
        w->transform().localPosition = at;
        auto* circle = w->AddComponent<CircleCollider2D>();
        circle->radius = 0.4f;
        circle->friction = 0.9f;
        auto* rb = w->AddComponent<Rigidbody2D>();
        rb->SetMass(20);
        return rb;
    }
    WheelJoint2D* Joint(Rigidbody2D* body, Rigidbody2D* wheel, Vec2 anchor, float hertz) {
        auto* j = body->gameObject()->AddComponent<WheelJoint2D>();
        // The anchor is in the chassis' own space. With the chassis at y = 0.9, an anchor at -0.5
        // lies at 0.4, the height of the wheel's centre, so the joint starts without stretch.
        j->anchor = anchor;
        j->SetConnectedBody(wheel);
        j->SetSuspension({0.7f, hertz, 90});
        return j;
    }
    Car BuildCar(float x, float hertz = 4) {
        Rigidbody2D* body = Box("Body", {x, 0.9f}, {2.0f, 0.5f}, 200);
        // The joints stay null until both ends exist, since each needs the chassis and its wheel.
        Car car{body, Wheel("Rear", {x - 0.8f, 0.4f}), Wheel("Front", {x + 0.8f, 0.4f}), nullptr,
                nullptr};
        car.rearJoint = Joint(body, car.rear, {-0.8f, -0.5f}, hertz);
        car.frontJoint = Joint(body, car.front, {0.8f, -0.5f}, hertz);
        car.rearJoint->SetUseMotor(true);
        // Target speed 0 with a torque limit of 800: until a test sets another speed, the motor
        // holds the rear wheel and works as a brake.
        car.rearJoint->SetMotor({0, 800});
        return car;
    }
};

class WheelJointTest : public ::testing::Test, public CarScene {};

TEST_F(WheelJointTest, NegativeMotorSpeedDrivesACarFacingPlusXForward) {
    struct Case {
        float motorSpeed;
        float direction;
    };
    for (const Case c : {Case{-720, 1}, Case{720, -1}}) {
        // A fresh scene for each direction, so the second car does not start from where the first
        // one ended.
        CarScene s;
        s.Ground(0);
        Car car = s.BuildCar(0);
        s.Steps(25);  // settle on the springs
        const float startX = car.body->position().x;
        JointMotor2D motor = car.rearJoint->motor();
        motor.motorSpeed = c.motorSpeed;
        car.rearJoint->SetMotor(motor);
        s.Steps(100);
        const float moved = car.body->position().x - startX;
        // Multiplying by the direction lets one check serve both cases. At 720 degrees per second,
        // about 12.6 rad/s, a wheel of radius 0.4 rolls some 5 m/s, so two seconds leave ample
        // room above 3 m even with the start-up.
        EXPECT_GT(moved * c.direction, 3.0f) << c.motorSpeed;
        EXPECT_NEAR(car.rearJoint->jointSpeed(), c.motorSpeed, 20) << c.motorSpeed;
        EXPECT_LT(car.rear->angularVelocity() * c.direction, 0) << "forward turns clockwise";
    }
}

TEST_F(WheelJointTest, MotorIsACopyUntilWrittenBack) {
    Ground(0);
    Car car = BuildCar(0);
    JointMotor2D motor = car.rearJoint->motor();
    motor.motorSpeed = -500;
    // motor() returns a copy, so changing it has no effect until SetMotor.
    EXPECT_EQ(car.rearJoint->motor().motorSpeed, 0);
    car.rearJoint->SetMotor(motor);
    EXPECT_EQ(car.rearJoint->motor().motorSpeed, -500);
    ASSERT_TRUE(car.rearJoint->isConnected());
    EXPECT_TRUE(car.rearJoint->useMotor());
    EXPECT_FALSE(car.frontJoint->useMotor());
    // The chassis carries two joints, so the rear one is found by the body at its other end. The
    // cast holds because this scene creates no other kind of joint.
    const b2WheelJoint* rearBox2d = nullptr;
    for (b2JointEdge* e = car.body->box2dBody()->GetJointList(); e; e = e->next)
        if (e->other == car.rear->box2dBody()) rearBox2d = static_cast<b2WheelJoint*>(e->joint);
    ASSERT_NE(rearBox2d, nullptr);
    // -500 degrees per second are about -8.73 rad/s; the torque limit is passed on unchanged.
    EXPECT_NEAR(rearBox2d->GetMotorSpeed(), -500 * kDegToRad, 1e-4f);
    EXPECT_EQ(rearBox2d->GetMaxMotorTorque(), 800);
}

TEST_F(WheelJointTest, MotorChangeWakesASleepingCar) {
    Ground(0);
    Car car = BuildCar(0);
    Steps(150);
    ASSERT_FALSE(car.body->IsAwake());
    // Both bodies have to be asleep beforehand, or the checks after SetMotor would pass without
    // any waking.
    ASSERT_FALSE(car.rear->IsAwake());
    JointMotor2D motor = car.rearJoint->motor();
    motor.motorSpeed = -300;
    car.rearJoint->SetMotor(motor);
    EXPECT_TRUE(car.rear->IsAwake());
    EXPECT_TRUE(car.body->IsAwake());
    Steps(25);
    EXPECT_GT(car.body->position().x, 0.3f);
}

TEST_F(WheelJointTest, SofterSuspensionSagsMore) {
    Ground(0);
    Car soft = BuildCar(0, 1.5f);
    // Ten metres away, so the two cars cannot touch.
    Car stiff = BuildCar(10, 6);
    Steps(150);
    // The axis points up from the body: a sagging body leaves the wheel above the anchor.
    EXPECT_GT(soft.rearJoint->jointTranslation(), stiff.rearJoint->jointTranslation() + 0.05f);
    EXPECT_GT(stiff.rearJoint->jointTranslation(), 0);
    stiff.frontJoint->SetSuspension({0.7f, 0, 90});  // no spring: held at the anchor
    stiff.rearJoint->SetSuspension({0.7f, 0, 90});
    Steps(50);
    // Without a spring the wheel is pulled back to its anchor, so the sag seen before disappears.
    EXPECT_NEAR(stiff.rearJoint->jointTranslation(), 0, 0.02f);
}

TEST_F(WheelJointTest, JointComesBackWithItsWheel) {
    Ground(0);
    Car car = BuildCar(0);
    Steps(1);
    ASSERT_TRUE(car.rearJoint->isConnected());
    car.rear->gameObject()->SetActive(false);
    EXPECT_FALSE(car.rearJoint->isConnected());
    // Only the joint that leads to the deactivated wheel goes; the other keeps working.
    EXPECT_TRUE(car.frontJoint->isConnected());
    car.rear->gameObject()->SetActive(true);
    EXPECT_TRUE(car.rearJoint->isConnected());
    EXPECT_NEAR(car.rearJoint->jointSpeed(), 0, 1);
    car.body->gameObject()->SetActive(false);
    EXPECT_FALSE(car.frontJoint->isConnected());
    // With the chassis gone both joints are removed, and the wheel that is still active holds no
    // edge to one.
    EXPECT_EQ(car.rear->box2dBody()->GetJointList(), nullptr);
}

TEST_F(WheelJointTest, CarFromATemplateStartsWhereItIsPlaced) {
    Ground(0);
    // Filled by the template's builder through the reference capture, so it has to outlive the
    // build; the checks below read the built objects through it.
    Car car{};
    engine.RegisterTemplate("Prefabs/Car", [&](GameObject& root) {
        // Built inside the template: nothing is enabled until the build ends.
        GameObject* holder = &root;
        car = BuildCar(0);
        for (Rigidbody2D* rb : {car.body, car.rear, car.front})
            rb->gameObject()->SetParent(holder, true);
    });
    GameObject* root = engine.Instantiate(*engine.LoadTemplate("Prefabs/Car"));
    root->transform().localPosition = {30, 0, 0};  // placed after the build, same frame
    Steps(1);
    EXPECT_TRUE(car.rearJoint->isConnected());
    EXPECT_NEAR(car.body->position().x, 30, 0.01f);
    // The rear wheel was built at x = -0.8, so under a root at 30 it belongs at 29.2. Bodies and
    // joints have to start from the moved poses, not from those of the build.
    EXPECT_NEAR(car.rear->position().x, 29.2f, 0.01f);
    EXPECT_FLOAT_EQ(car.body->mass(), 200);
    Steps(50);
    EXPECT_NEAR(car.body->position().x, 30, 0.05f);  // at rest on its springs, no jolt
}

}  // namespace
