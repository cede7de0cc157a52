#include <gtest/gtest.h>

#include <cmath>

#include "CarRig.h"
#include "content/GameCatalog.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace cars_test {
namespace {

TEST(CarTemplates, EveryCarHasTheStructureTheRaceExpects) {
    Proving p;
    for (int id = 0; id < 6; ++id) {
        SCOPED_TRACE("car " + std::to_string(id));
        const content::CarInfo& info = *content::GameCatalog::Get().Car(id);
        GameObject* root = p.Spawn(id, {id * 10.0f, 0});
        EXPECT_EQ(root->name, "Car" + std::to_string(id) + "(Clone)");
        auto* loader = root->GetComponent<UpgradeLoader>();
        ASSERT_TRUE(loader);
        EXPECT_EQ(loader->carID, id);
        EXPECT_EQ(loader->carController.get(), p.car);
        EXPECT_EQ(loader->rotateBalanceUpgrade.size(), 11u);
        EXPECT_TRUE(root->GetComponent<CarInput>());

        EXPECT_EQ(p.body->name, "Body");
        EXPECT_EQ(p.body->tag, "Player");
        ASSERT_TRUE(p.car && p.rigid);
        EXPECT_FLOAT_EQ(p.rigid->mass(), info.bodyMass);
        EXPECT_TRUE(p.body->GetComponent<engine::PolygonCollider2D>());
        EXPECT_TRUE(p.body->GetComponent<engine::Collider3D>());
        ASSERT_TRUE(p.EngineSound() && p.EngineSound()->clip);
        EXPECT_TRUE(p.EngineSound()->loop);
        for (const char* child : {"CenterOfMass", "Roof", "Collector"})
            EXPECT_TRUE(p.body->Find(child)) << child;
        EXPECT_TRUE(p.body->Find("Roof")->GetComponent<engine::BoxCollider2D>()->isTrigger);
        EXPECT_TRUE(p.body->Find("Collector")->GetComponent<engine::BoxCollider2D>()->isTrigger);
        EXPECT_EQ(p.body->Find("Collector")->tag, "CoinTrigger");

        ASSERT_TRUE(p.motor);
        EXPECT_TRUE(p.motor->useMotor());
        EXPECT_FLOAT_EQ(p.motor->motor().maxMotorTorque, info.motorTorque);
        EXPECT_EQ(p.car->backWheel->name, "RearWheel");
        EXPECT_EQ(p.car->frontWheel->name, "FrontWheel");
        EXPECT_TRUE(p.car->mainParticle && p.car->smoke && p.car->nitroEffect);
    }
}

// Every car, untuned and with its suspension fully tuned, left alone on flat ground.
TEST(CarTemplates, NoCarTipsOverOrSinksStandingOnFlatGround) {
    for (int id = 0; id < 6; ++id) {
        for (int suspension : {0, 10}) {
            SCOPED_TRACE("car " + std::to_string(id) + " suspension " + std::to_string(suspension));
            Proving p;
            OrvGameData::Instance()->SetLevelTune("suspension" + std::to_string(id), suspension);
            p.Race(id);
            p.Steps(500);
            EXPECT_LT(std::fabs(p.Tilt()), 3);
            EXPECT_NEAR(p.rigid->velocity().Length(), 0, 0.05f);
            const float radius = content::GameCatalog::Get().Car(id)->wheels.radius;
            for (GameObject* wheel : {p.car->backWheel.get(), p.car->frontWheel.get()})
                EXPECT_GT(wheel->transform().position().y, radius - 0.05f);
        }
    }
}

TEST(CarTemplates, FullGasOnFlatGroundDrivesWithoutFlipping) {
    for (int id = 0; id < 6; ++id) {
        for (int level : {0, 5, 10}) {
            SCOPED_TRACE("car " + std::to_string(id) + " engine and suspension " +
                         std::to_string(level));
            Proving p;
            OrvGameData::Instance()->SetLevelTune("engine" + std::to_string(id), level);
            OrvGameData::Instance()->SetLevelTune("suspension" + std::to_string(id), level);
            p.Race(id);
            p.Steps(25);
            p.Pedals(true, false);
            float highest = 0;
            for (int i = 0; i < 400; ++i) {
                p.Steps(1);
                highest = std::max(highest, p.Tilt());
            }
            EXPECT_LT(highest, 45);
            EXPECT_GT(p.rigid->position().x, 60);
        }
    }
}

// Both tyres of a car resting on a climb steeper than any stage's find the ground: a car whose
// probe missed it there would take itself for flying on the climb.
TEST(CarTemplates, BothWheelsFindTheGroundOnTheSteepestClimb) {
    constexpr float kSlope = 42;  // degrees; the stages' climbs reach 38
    for (int id = 0; id < 6; ++id) {
        SCOPED_TRACE("car " + std::to_string(id));
        Proving p;
        p.Ground(0, "Ground", kSlope);
        const float x = 40;
        p.Spawn(id, {x, std::tan(kSlope * engine::kDegToRad) * (x - 10)});
        p.root->transform().localRotation = kSlope;
        p.Steps(10);
        EXPECT_NEAR(p.Tilt(), kSlope, 3);
        EXPECT_TRUE(p.car->isBackGround);
        EXPECT_TRUE(p.car->isFrontGround);
    }
}

// A car held up on its tail touches the ground with its rear bumper: below the bumper's middle
// short of the vertical (a wheelie dragging its tail), above it once it leans past the vertical,
// where the tail's roof sensor takes it for lying on its roof.
TEST(CarTemplates, PastTheVerticalOnItsTailACarIsOnItsRoof) {
    for (int id = 0; id < 6; ++id) {
        for (float tilt : {80.0f, 100.0f}) {
            SCOPED_TRACE("car " + std::to_string(id) + " at " + std::to_string(tilt) + " degrees");
            Proving p;
            GameObject* ground = p.Ground();
            p.Spawn(id, {0, 10});
            engine::CircleCollider2D* tail = nullptr;
            for (auto* circle : p.body->GetComponentsInChildren<engine::CircleCollider2D>())
                if (circle->gameObject() == p.body && circle->offset.x < 0) tail = circle;
            ASSERT_TRUE(tail);
            // Put down with the lowest point of the rear bumper just in the ground.
            const float a = tilt * engine::kDegToRad;
            const float centreHeight = tail->offset.x * std::sin(a) + tail->offset.y * std::cos(a);
            p.Steps(1);
            p.rigid->MoveRotation(tilt);
            p.rigid->MovePosition({0, tail->radius - 0.01f - centreHeight});
            p.rigid->SetVelocity({0, 0});
            p.rigid->SetAngularVelocity(0);
            p.Steps(1);
            auto& world = engine::PhysicsWorld::Ensure(p.engine);
            const auto& chain = *ground->GetComponent<engine::ChainCollider2D>();
            auto* sensor = p.body->Find("RoofTail")->GetComponent<engine::BoxCollider2D>();
            EXPECT_EQ(world.IsTouching(*sensor, chain), tilt > 90);
            // Short of the vertical the tyre below may be what reaches the ground.
            EXPECT_TRUE(tilt < 90 || world.IsTouching(*tail, chain));
        }
    }
}

TEST(CarTemplates, ACarOnItsRoofRestsOnItsCageWithTheRoofSensorOnTheGround) {
    Proving p;
    GameObject* ground = p.Ground();
    p.Spawn(0, {0, 6});
    p.root->transform().localRotation = 180;
    p.Steps(150);
    EXPECT_GT(std::fabs(p.Tilt()), 150);
    auto& world = engine::PhysicsWorld::Ensure(p.engine);
    auto* roof = p.body->Find("Roof")->GetComponent<engine::BoxCollider2D>();
    EXPECT_TRUE(world.IsTouching(*roof, *ground->GetComponent<engine::ChainCollider2D>()));
    EXPECT_GT(p.rigid->position().y, 0.3f);  // held up by the cage, not lying in the ground
}

}  // namespace
}  // namespace cars_test
