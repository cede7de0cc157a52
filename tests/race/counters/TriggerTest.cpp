// The roof rule, the body's ground contact and the finish gate.
#include "CounterFixture.h"
#include "engine/physics/Collider3D.h"
#include "race/DeadTrigger.h"
#include "race/FinishTrigger.h"
#include "race/OrvCarBodyCollision.h"

namespace counters_test {
namespace {

// Moves bodies through stepped engine frames and reads what the components under test record. A
// roof that stays on the ground for 3 s loses the run, a car body with two colliders tells its
// CarController whether it touches ground, and a gate opens a panel for a passing player. The roof
// and body fixtures start a run and build their scenery in SetUp, while the finish test builds its
// own. A body placed by hand needs a step before its new contact can be read.
class RoofTest : public CounterFixture {
  protected:
    engine::Rigidbody2D* roofCar = nullptr;
    DeadTrigger* roof = nullptr;

    void SetUp() override {
        CounterFixture::SetUp();
        StartRun();
        Seconds(0.1);
        // Two pieces of ground meeting at x = 10, and a rock that is not ground.
        Block("GroundA", {0, -1}, {20, 2});
        Block("GroundB", {20, -1}, {20, 2});
        Block("Rock", {0, 30}, {4, 4}, "Untagged");
        roofCar = Mover("Car", {0, 10}, {1, 0.4f}, true, "Untagged", "Roof");
        roof = roofCar->gameObject()->Find("Roof")->AddComponent<DeadTrigger>();
        engine.Frame();
    }
    // Steps once after the move, so the contact change has been delivered when this returns. That
    // step counts towards the waits. The ground's top is at y = 0 and the box is 0.4 m high, so a
    // car at y = 0.1 dips 0.1 m into it.
    void RoofAt(Vec2 at) {
        roofCar->MovePosition(at);
        engine.Frame();
    }
    bool Lost() { return Logged("Lost-Stage-0-FailedDown") > 0; }
};

TEST_F(RoofTest, ThreeSecondsOnTheRoofLoseTheRunAndLiftingOffStartsAgain) {
    RoofAt({0, 0.1f});
    EXPECT_TRUE(roof->enter);
    Seconds(2.88);
    RoofAt({0, 10});  // lifted after 2.9 s
    EXPECT_FALSE(roof->enter);
    Seconds(1);
    EXPECT_FALSE(Lost()) << "a roof lifted before 3 s does not end the run";
    EXPECT_TRUE(race().isPlaying);

    RoofAt({0, 0.1f});  // a fresh 3 s
    // 2.9 s and then 0.12 s more bracket the 3 s limit. Had the time of the first touch been kept,
    // the run would already be lost at the first check.
    Seconds(2.9);
    EXPECT_FALSE(Lost());
    Seconds(0.12);
    EXPECT_TRUE(Lost());
    EXPECT_EQ(Top(), "GameOver");
    EXPECT_FALSE(race().isPlaying);
    EXPECT_FALSE(roof->corDead) << "the wait is over";
}

TEST_F(RoofTest, OnlyTheGroundCounts) {
    RoofAt({0, 30});
    Seconds(3.5);
    EXPECT_FALSE(roof->enter);
    EXPECT_FALSE(Lost());
}

TEST_F(RoofTest, ARoofAcrossTwoPiecesOfGroundWaitsWhileEitherStillTouches) {
    RoofAt({8, 0.1f});  // on A alone
    Seconds(1);
    RoofAt({10, 0.1f});  // on A and B: touching B restarts the 3 s
    Seconds(1);
    RoofAt({12, 0.1f});  // off A, still on B: the wait goes on
    EXPECT_TRUE(roof->enter);
    // Touching B is now 2.9 s ago but touching A 3.9 s, so a wait still counted from A would
    // already have ended the run.
    Seconds(1.9);
    EXPECT_FALSE(Lost()) << "3 s from touching B have not passed";
    Seconds(0.12);
    EXPECT_TRUE(Lost());
}

TEST_F(RoofTest, LeavingTheLastPieceOfGroundStopsTheWait) {
    RoofAt({10, 0.1f});  // on both
    Seconds(1);
    RoofAt({12, 0.1f});  // on B
    Seconds(1);
    RoofAt({12, 10});  // off both
    EXPECT_FALSE(roof->enter);
    EXPECT_FALSE(roof->corDead);
    Seconds(3);
    EXPECT_FALSE(Lost());
}

class BodyContactTest : public CounterFixture {
  protected:
    engine::Rigidbody2D* hull = nullptr;
    CarController* controller = nullptr;

    /// A body 3 m above the ground with a chassis and, 2 m to its right, a cage: two colliders.
    void SetUp() override {
        CounterFixture::SetUp();
        StartRun();
        Block("Ground", {0, -1}, {20, 2});
        Block("Crate", {0, 20}, {40, 2}, "Untagged");
        hull = Mover("Hull", {0, 3}, {1, 1}, false, "Player");
        auto* cage = hull->gameObject()->AddComponent<engine::BoxCollider2D>();
        cage->size = {1, 1};
        cage->offset = {2, 0};
        // The cage makes the body lopsided; free to turn, it could tip on landing and lift one of
        // its colliders off.
        hull->SetFreezeRotation(true);
        controller = hull->gameObject()->AddComponent<CarController>();
        controller->SetEnabled(false);
        hull->gameObject()->AddComponent<OrvCarBodyCollision>();
    }
};

TEST_F(BodyContactTest, ABodyClearOfTheGroundAtTheStartIsInTheAirAfterTheFirstStep) {
    EXPECT_TRUE(controller->isBodyHitGround()) << "a car starts out touching";
    Frames(2);
    EXPECT_FALSE(controller->isBodyHitGround());
    EXPECT_TRUE(controller->isOnAir());
}

TEST_F(BodyContactTest, TheBodyReportsItsOwnGroundContactToTheCar) {
    hull->SetGravityScale(1);
    Seconds(1);
    EXPECT_TRUE(controller->isBodyHitGround()) << "landed on the ground";
    // Without gravity and leftover speed the body stays at the height it is moved to instead of
    // falling back to the ground.
    hull->SetGravityScale(0);
    hull->SetVelocity({0, 0});
    hull->MovePosition({0, 10});
    engine.Frame();
    EXPECT_FALSE(controller->isBodyHitGround()) << "lifted off";
    // The crate's top is at y = 21 and the body's half height is 0.5, so 21.4 presses the body 0.1
    // m into it.
    hull->MovePosition({0, 21.4f});  // resting against something that is not ground
    Seconds(0.2);
    EXPECT_FALSE(controller->isBodyHitGround());
}

TEST_F(BodyContactTest, TheBodyLeavesTheGroundWhenItsLastColliderDoes) {
    hull->SetGravityScale(1);
    Seconds(1);
    ASSERT_TRUE(controller->isBodyHitGround());
    // At x = 8.9 the chassis spans 8.4 to 9.4 and the cage 10.4 to 11.4, while the ground ends at
    // 10. Losing one of two colliders must not clear the flag.
    hull->MovePosition({8.9f, hull->position().y});  // the cage hangs over the ground's end
    engine.Frame();
    EXPECT_TRUE(controller->isBodyHitGround()) << "the chassis still touches";
    hull->SetGravityScale(0);
    hull->SetVelocity({0, 0});
    hull->MovePosition({30, 10});
    engine.Frame();
    EXPECT_FALSE(controller->isBodyHitGround());
}

class FinishGateTest : public CounterFixture {};

TEST_F(FinishGateTest, ThePlayerPassingTheGateShowsTheFinishPanel) {
    StartRun();
    GameObject* gate = engine.CreateObject("FinishGate");
    gate->transform().localPosition = {50, 0, 0};
    auto* box = gate->AddComponent<engine::Collider3D>();
    box->isTrigger = true;
    box->size = {1, 12, 60};
    GameObject* panel = engine.CreateObject("FinishPanel", gate);
    panel->SetActive(false);
    gate->AddComponent<FinishTrigger>()->finishMenu = panel;

    auto passer = [&](const std::string& name, const std::string& tag) {
        GameObject* object = engine.CreateObject(name);
        object->tag = tag;
        object->AddComponent<engine::Collider3D>()->size = {2, 1, 2};
        // The gate spans x = 49.5 to 50.5 and a passer is 2 m wide, so they overlap at x = 49, 50
        // and 51. Steps of 1 m cannot jump over it.
        for (float x = 40; x <= 60; x += 1) {
            object->transform().localPosition = {x, 0, 0};
            engine.Frame();
        }
    };
    // The crate goes first, because once the player has opened the panel its passing would prove
    // nothing.
    passer("Crate", "Untagged");
    EXPECT_FALSE(panel->activeSelf()) << "only the player opens it";
    passer("Body", "Player");
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace counters_test
