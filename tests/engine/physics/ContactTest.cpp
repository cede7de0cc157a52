/*
 * Checks which enter and exit callbacks the physics world sends, to which objects and how often.
 * Journals on the objects record them as lines, and comparing whole lists catches a repeated,
 * missing or misplaced callback. An exit comes either from a step in which the two sides part, or
 * straight from the call that disables a collider or deactivates its object. Contacts are counted
 * per collider, and a rigid body's object also hears those of colliders on its children.
 */
#include <gtest/gtest.h>

#include "PhysicsKit.h"

using namespace physics_test;

namespace {

using Lines = std::vector<std::string>;

class ContactTest : public ::testing::Test, public Scene {
  protected:
    Rigidbody2D* Ball(const std::string& name, Vec2 at, float radius = 0.25f) {
        GameObject* o = engine.CreateObject(name);
        o->transform().localPosition = at;
        o->AddComponent<CircleCollider2D>()->radius = radius;
        return o->AddComponent<Rigidbody2D>();
    }
};

TEST_F(ContactTest, TriggerGetsOneEnterAndOneExitPerCollider) {
    BoxCollider2D* zone = Trigger("Zone", {0, 5}, {4, 1});
    auto* zoneLog = zone->gameObject()->AddComponent<Journal>();
    Rigidbody2D* ball = Ball("Ball", {0, 7});
    auto* ballLog = ball->gameObject()->AddComponent<Journal>();
    // The zone spans y from 4.5 to 5.5, so a ball of radius 0.25 is clear of it once its centre is
    // below 4.25; the bound of 3 checked below lies well past that.
    Steps(60);  // falls through the zone
    EXPECT_EQ(ballLog->lines, (Lines{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    EXPECT_EQ(zoneLog->lines, (Lines{"TriggerEnter:Ball", "TriggerExit:Ball"}));
    EXPECT_LT(ball->position().y, 3.0f);  // a trigger does not stop anything
}

TEST_F(ContactTest, TriggerTouchingTwoCollidersGetsTwoEntersAndTwoExits) {
    // Ground names each object "Ground", and the journal writes names, so the blocks are renamed
    // to tell their lines apart. They span x from -0.5 to 0.5 and from 0.7 to 1.7.
    Ground(0, "Ground", 1)->name = "A";
    GameObject* b = Ground(0, "Ground", 1);
    b->name = "B";
    b->transform().localPosition.x = 1.2f;
    // A roof-like sensor on a resting body, wide enough to span both blocks.
    Rigidbody2D* car = Box("Car", {0.6f, 2}, {3, 0.2f});
    // Without gravity the car hangs at y = 2, its own box clear of the blocks, so the sensor alone
    // touches them.
    car->SetGravityScale(0);
    GameObject* roof = engine.CreateObject("Roof", car->gameObject());
    // The sensor's centre is at 2 - 1.9 = 0.1 and its height is 0.5, so it reaches down to -0.15,
    // just into the block tops at 0. Across, it covers -0.9 to 2.1 and so both blocks.
    roof->transform().localPosition = {0, -1.9f, 0};
    auto* sensor = roof->AddComponent<BoxCollider2D>();
    sensor->size = {3, 0.5f};
    sensor->isTrigger = true;
    auto* roofLog = roof->AddComponent<Journal>();
    auto* carLog = car->gameObject()->AddComponent<Journal>();
    Steps(2);
    EXPECT_EQ(roofLog->Count("TriggerEnter:A"), 1);
    EXPECT_EQ(roofLog->Count("TriggerEnter:B"), 1);
    EXPECT_EQ(carLog->lines, roofLog->lines);  // the rigid body's object hears its colliders
    car->MovePosition({0.6f, 10});
    Steps(1);
    EXPECT_EQ(roofLog->Count("TriggerExit:A"), 1);
    EXPECT_EQ(roofLog->Count("TriggerExit:B"), 1);
    // Two enters and two exits make four, so nothing else was reported.
    EXPECT_EQ(roofLog->lines.size(), 4u);
}

TEST_F(ContactTest, ChainOfManyEdgesCountsAsOneCollider) {
    GameObject* terrain = engine.CreateObject("Terrain");
    auto* chain = terrain->AddComponent<ChainCollider2D>();
    // 21 points from x = -2 to 2 give 20 edges of 0.2 each, and a plank 3 wide lies over about 15
    // of them. The points run left to right, which makes the chain hold from above.
    for (int i = 0; i <= 20; ++i) chain->points.push_back({-2 + 0.2f * i, 0});
    Rigidbody2D* plank = Box("Plank", {0, 1}, {3, 0.2f});
    auto* log = plank->gameObject()->AddComponent<Journal>();
    Steps(60);  // lands across about 15 edges, slides a little
    EXPECT_EQ(log->lines, (Lines{"CollisionEnter:Terrain"}));
    // Lifting the plank parts it from all the edges in one step, which still has to give a single
    // exit.
    plank->MovePosition({0, 5});
    Steps(1);
    EXPECT_EQ(log->lines, (Lines{"CollisionEnter:Terrain", "CollisionExit:Terrain"}));
}

TEST_F(ContactTest, CollisionReachesBothObjectsWithTheOtherSide) {
    GameObject* ground = Ground(0);
    auto* groundLog = ground->AddComponent<Journal>();
    GameObject* car = engine.CreateObject("Car");
    car->transform().localPosition = {0, 3, 0};
    auto* rb = car->AddComponent<Rigidbody2D>();
    rb->SetMass(100);
    // The collider sits on a child while the rigid body is on the parent. Both objects hear the
    // collision, but the ground is told of Hull, the object that carries the collider.
    GameObject* hull = engine.CreateObject("Hull", car);
    hull->transform().localPosition = {0, -0.5f, 0};
    hull->AddComponent<BoxCollider2D>()->size = {2, 0.5f};
    auto* carLog = car->AddComponent<Journal>();
    auto* hullLog = hull->AddComponent<Journal>();
    Steps(60);
    EXPECT_EQ(hullLog->lines, (Lines{"CollisionEnter:Ground"}));
    EXPECT_EQ(carLog->lines, (Lines{"CollisionEnter:Ground"}));
    EXPECT_EQ(groundLog->lines, (Lines{"CollisionEnter:Hull"}));

    const Collision2D& seen = hullLog->collisions.at(0);
    EXPECT_EQ(seen.collider, ground->GetComponent<Collider2D>());
    // The ground has no Rigidbody2D, so this side of the collision is null and a handler has to
    // allow for that.
    EXPECT_EQ(seen.rigidbody, nullptr);
    EXPECT_EQ(seen.gameObject, ground);
    EXPECT_EQ(seen.otherCollider, hull->GetComponent<Collider2D>());
    EXPECT_NEAR(seen.normal.y, 1, 1e-3f);  // from the ground toward the car
    EXPECT_NEAR(seen.point.y, 0, 0.05f);
    EXPECT_GT(seen.relativeSpeed, 4.0f);  // it fell 2 m
    // Each side gets its own view of the same contact: the other party's body is filled in and the
    // normal is turned round, so it points toward the receiver.
    const Collision2D& felt = groundLog->collisions.at(0);
    EXPECT_EQ(felt.rigidbody, rb);
    EXPECT_NEAR(felt.normal.y, -1, 1e-3f);

    rb->MovePosition({0, 10});
    Steps(1);
    EXPECT_EQ(hullLog->lines.back(), "CollisionExit:Ground");
    EXPECT_EQ(carLog->lines.back(), "CollisionExit:Ground");
    EXPECT_EQ(groundLog->lines.back(), "CollisionExit:Hull");
}

// On every trigger enter: destroys its own object, and the entering one when it is "Prey".
class Destroyer : public Component {
  public:
    explicit Destroyer(int& enters) : enters_(enters) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        ++enters_;
        // Both objects are destroyed while the physics callbacks are still being delivered, which
        // is the case the test below needs.
        if (other.tag() == "Prey") engine().Destroy(other.gameObject());
        engine().Destroy(gameObject());
    }

  private:
    // A reference to the test's counter, because the component goes with its object and the count
    // is read afterwards.
    int& enters_;
};

TEST_F(ContactTest, DestroyingObjectsInsideACallbackIsSafe) {
    int enters = 0;
    // The coin covers x from -2 to 2, so A, B and C all overlap it from the start and one frame is
    // enough for the enters.
    BoxCollider2D* coin = Trigger("Coin", {0, 0}, {4, 1});
    coin->gameObject()->AddComponent<Destroyer>(enters);
    // Weak handles turn empty once their object is destroyed, so they can be tested after the
    // frame where a plain pointer would dangle.
    const Weak<GameObject> coinObject = coin->gameObject();
    const Weak<GameObject> a = Ball("A", {-1, 0})->gameObject();
    const Weak<GameObject> b = Ball("B", {1, 0})->gameObject();
    a->tag = b->tag = "Prey";
    Rigidbody2D* watcher = Ball("C", {1.7f, 0});  // touches the coin too, and survives
    watcher->SetGravityScale(0);
    auto* watcherLog = watcher->gameObject()->AddComponent<Journal>();
    engine.Frame();
    // The coin's first enter destroyed it (and maybe a ball); its later enters were skipped.
    EXPECT_EQ(enters, 1);
    EXPECT_FALSE(coinObject);
    // The test leaves open which enter comes first. If it is A or B, that ball goes with the coin
    // and one is left; if it is C, which is not tagged Prey, both are left.
    const int balls = static_cast<int>(bool(a)) + static_cast<int>(bool(b));
    EXPECT_GE(balls, 1);
    // The survivor heard the coin arrive and, when it left the world, go.
    EXPECT_EQ(watcherLog->lines, (Lines{"TriggerEnter:Coin", "TriggerExit:Coin"}));
    Steps(5);
    // The surviving balls plus C; a destroyed object must leave no body behind.
    EXPECT_EQ(world().bodyCount(), balls + 1);
}

TEST_F(ContactTest, DisablingACollidersWhileTouchingDeliversTheExitAtOnce) {
    GameObject* ground = Ground(0);
    auto* groundLog = ground->AddComponent<Journal>();
    Rigidbody2D* box = Box("Box", {0, 0.5f});
    auto* boxLog = box->gameObject()->AddComponent<Journal>();
    Steps(5);
    ASSERT_EQ(boxLog->lines, (Lines{"CollisionEnter:Ground"}));
    // No step runs between this call and the checks, so both exits must have been delivered by the
    // time it returns.
    ground->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(boxLog->lines.back(), "CollisionExit:Ground");
    EXPECT_EQ(groundLog->lines.back(), "CollisionExit:Box");
    ground->GetComponent<Collider2D>()->SetEnabled(true);
    box->MovePosition({0, 0.5f});
    Steps(2);
    EXPECT_EQ(boxLog->lines.back(), "CollisionEnter:Ground");
    box->gameObject()->SetActive(false);
    EXPECT_EQ(groundLog->lines.back(), "CollisionExit:Box");
    // One exit came from disabling the ground's collider and one from deactivating the box: either
    // side leaving ends the contact.
    EXPECT_EQ(groundLog->Count("CollisionExit:Box"), 2);
}

TEST_F(ContactTest, TriggerChannel3DReportsEnterAndExitToBothObjects) {
    GameObject* gate = engine.CreateObject("Finish");
    gate->transform().localPosition = {10, 0, 0};
    auto* gateBox = gate->AddComponent<Collider3D>();
    // Centred on x = 10, the gate spans x from 9.5 to 10.5 and 5 either way in height and depth.
    // The player at x = 9.8 is therefore inside, and at depth 8 outside.
    gateBox->size = {1, 10, 10};
    gateBox->isTrigger = true;
    auto* gateLog = gate->AddComponent<Journal>();
    GameObject* player = engine.CreateObject("Player");
    player->tag = "Player";
    player->AddComponent<Collider3D>();
    auto* playerLog = player->AddComponent<Journal>();
    GameObject* rock = engine.CreateObject("Rock");  // two plain boxes ignore each other
    rock->transform().localPosition = {0, 0, 0};
    rock->AddComponent<Collider3D>();
    auto* rockLog = rock->AddComponent<Journal>();

    Steps(1);
    // Player and Rock share the origin here, so they do overlap; nothing is reported because
    // neither is a trigger.
    EXPECT_TRUE(gateLog->lines.empty());
    EXPECT_TRUE(rockLog->lines.empty());
    // The player has no rigid body and is moved through its transform; the step picks up the new
    // position.
    player->transform().localPosition = {9.8f, 2, 0};
    Steps(1);
    EXPECT_EQ(gateLog->lines, (Lines{"Enter3D:Player"}));
    EXPECT_EQ(playerLog->lines, (Lines{"Enter3D:Finish"}));
    player->transform().localPosition = {9.8f, 2, 8};  // out in depth
    Steps(1);
    EXPECT_EQ(gateLog->lines, (Lines{"Enter3D:Player", "Exit3D:Player"}));
    player->transform().localPosition = {10, 0, 0};
    Steps(1);
    // As with the 2D colliders, deactivating delivers the exit without a step. The four lines are
    // two visits, each with one enter and one exit.
    player->SetActive(false);
    EXPECT_EQ(gateLog->lines.back(), "Exit3D:Player");
    EXPECT_EQ(gateLog->lines.size(), 4u);
    EXPECT_TRUE(rockLog->lines.empty());
}

}  // namespace
