/*
 * Builds colliders from component fields, lets bodies meet them for a number of steps, and checks
 * where the bodies end up or what was logged. Fields are filled in after AddComponent but before
 * the first step; a later change is handed over with Refresh. Expected heights are the surface
 * plus a ball's radius or half a box's height, with slack for slopes and contact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsKit.h"

using namespace physics_test;

namespace {

class ChainTest : public ::testing::Test, public Scene {
  protected:
    Rigidbody2D* Ball(Vec2 at, Vec2 velocity = {}) {
        GameObject* o = engine.CreateObject("ball");
        o->transform().localPosition = at;
        o->AddComponent<CircleCollider2D>()->radius = 0.25f;
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetVelocity(velocity);
        return rb;
    }
};

TEST_F(ChainTest, GroundGivenLeftToRightHoldsFromAboveOnly) {
    GameObject* terrain = engine.CreateObject("Terrain");
    auto* chain = terrain->AddComponent<ChainCollider2D>();
    chain->points = {{-10, 0}, {-5, 1}, {0, 0}, {5, 0.5f}, {10, 0}};
    Rigidbody2D* above = Ball({0.1f, 3});
    Rigidbody2D* below = Ball({-2, -1}, {0, 6});  // rises about 0.4 m past the surface
    Steps(100);
    // Both balls can roll into the valley at (0, 0), where a centre sits a little above 0.25; the
    // bounds also allow for one still on a slope.
    EXPECT_GT(above->position().y, 0.2f);
    EXPECT_LT(above->position().y, 1.0f);
    EXPECT_GT(below->position().y, 0.2f);  // came up through it and now rests on it
    EXPECT_LT(below->position().y, 1.0f);
}

TEST_F(ChainTest, EdgesHoldFromBothSides) {
    GameObject* shelf = engine.CreateObject("Shelf");
    shelf->AddComponent<EdgeCollider2D>()->points = {{-5, 0}, {0, 0.2f}, {5, 0}};
    Rigidbody2D* above = Ball({1, 2});
    // The shelf is at y = 0.16 above x = -1. The same launch carries a ball to about 0.8 in the
    // ground test, so ending below 0 means the edge stopped it.
    Rigidbody2D* below = Ball({-1, -1}, {0, 6});
    Steps(30);
    EXPECT_GT(above->position().y, 0.2f);
    EXPECT_LT(below->position().y, 0);
}

TEST_F(ChainTest, RefreshRereadsTheColliderFields) {
    GameObject* ground = Ground(0);
    auto* groundLog = ground->AddComponent<Journal>();
    Rigidbody2D* box = Box("Box", {0, 0.5f});
    Steps(5);
    auto* floor = ground->GetComponent<BoxCollider2D>();
    floor->isTrigger = true;
    // Refresh ends the solid contact and brings the floor back as a trigger, hence a CollisionExit
    // before the TriggerEnter.
    floor->Refresh();
    Steps(50);
    EXPECT_LT(box->position().y, -2);  // fell through and out of it
    EXPECT_EQ(groundLog->lines, (std::vector<std::string>{"CollisionEnter:Box", "CollisionExit:Box",
                                                          "TriggerEnter:Box", "TriggerExit:Box"}));
}

TEST_F(ChainTest, LoopsCollideFromOutsideWhateverTheWinding) {
    for (bool clockwise : {false, true}) {
        // A new scene for each winding keeps the two blocks and balls apart.
        Scene s;
        GameObject* block = s.engine.CreateObject("Block");
        auto* chain = block->AddComponent<ChainCollider2D>();
        chain->loop = true;
        chain->points = {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}};
        if (clockwise) std::reverse(chain->points.begin(), chain->points.end());
        GameObject* o = s.engine.CreateObject("ball");
        o->transform().localPosition = {0, 3};
        o->AddComponent<CircleCollider2D>()->radius = 0.25f;
        auto* rb = o->AddComponent<Rigidbody2D>();
        s.Steps(100);
        // The top face is at y = 1 and the radius is 0.25.
        EXPECT_NEAR(rb->position().y, 1.25f, 0.05f) << clockwise;
    }
}

TEST_F(ChainTest, BadShapesAreSkippedWithAMessage) {
    // Has to exist before the step, which is when the shapes are built and the messages written.
    platform::LogCapture log;
    GameObject* o = engine.CreateObject("Broken");
    o->AddComponent<ChainCollider2D>()->points = {{1, 1}, {1, 1}};
    o->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {2, 0}};
    o->AddComponent<CircleCollider2D>()->radius = 0;
    Steps(1);
    EXPECT_EQ(log.Count("Physics: collider on \"Broken\" skipped"), 3);
    EXPECT_TRUE(log.Contains("a chain needs 2 distinct points"));
    EXPECT_TRUE(log.Contains("the polygon has no area"));
}

TEST_F(ChainTest, ConcaveAndManyCorneredPolygonsAreSplit) {
    Ground(0);
    GameObject* o = engine.CreateObject("U");
    o->transform().localPosition = {0, 2};
    // A U shape (concave) and a 12-cornered near-circle, both resting on the ground.
    o->AddComponent<PolygonCollider2D>()->points = {
        {-1, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 0.3f}, {-0.5f, 0.3f}, {-0.5f, 1}, {-1, 1}};
    auto* rb = o->AddComponent<Rigidbody2D>();
    GameObject* round = engine.CreateObject("Round");
    round->transform().localPosition = {5, 2};
    auto* poly = round->AddComponent<PolygonCollider2D>();
    for (int i = 0; i < 12; ++i)
        poly->points.push_back({std::cos(i * kPi / 6) * 0.5f, std::sin(i * kPi / 6) * 0.5f});
    auto* roundRb = round->AddComponent<Rigidbody2D>();
    // Corner 9 lies at 270 degrees, so the shape lands on a single corner 0.5 below its centre.
    // Free to turn, it could tip onto a side and rest lower.
    roundRb->SetFreezeRotation(true);
    Steps(100);
    // The U's origin is on its bottom edge, so at rest its position is the ground height itself.
    EXPECT_NEAR(rb->position().y, 0, 0.03f);
    EXPECT_NEAR(rb->rotation(), 0, 0.5f);
    EXPECT_NEAR(roundRb->position().y, 0.5f, 0.03f);
    // The U's notch is hollow.
    EXPECT_EQ(world().OverlapPoint({0, 0.6f}), nullptr);
    // This point is inside the right arm, x from 0.5 to 1, and proves that the query can find the
    // body at all.
    EXPECT_NE(world().OverlapPoint({0.75f, 0.6f}), nullptr);
}

}  // namespace
