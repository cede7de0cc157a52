/*
 * Checks the physics world's queries: swept circles, the yes-or-no forms of the sweep, and point
 * overlap. The tests share the small scene built in SetUp, and the expected distances follow from
 * its heights. They query straight after the scene is built, with no simulation step between, so a
 * collider must be findable as soon as it is placed. The closest-hit sweep is checked against
 * numbers first and then serves as the reference for the forms that only say whether something is
 * hit.
 */
#include <gtest/gtest.h>

#include <optional>

#include "PhysicsKit.h"

using namespace physics_test;

namespace {

// Flat ground (top at 0, tagged "Ground"), an untagged rock on it at x = 5 (top at 1) and a
// trigger tagged "Ground" above the ground at x = 10 (top at 2).
class QueryTest : public ::testing::Test, public Scene {
  protected:
    void SetUp() override {
        ground = Ground(0)->GetComponent<Collider2D>();
        GameObject* rock = engine.CreateObject("Rock");
        rock->transform().localPosition = {5, 0.5f, 0};
        rock->AddComponent<BoxCollider2D>();
        // Centred at y = 1 and 2 high, so it spans 0 to 2. It gets the same tag as the ground,
        // which leaves the trigger setting of a filter as the thing that tells the two apart.
        trigger = Trigger("Mist", {10, 1}, {1, 2});
        trigger->gameObject()->tag = "Ground";
    }
    Collider2D* ground = nullptr;
    Collider2D* trigger = nullptr;
};

TEST_F(QueryTest, CircleCastFindsTheFirstHitThatPassesTheFilter) {
    struct Case {
        const char* what;
        Vec2 origin;
        float distance;
        QueryFilter2D filter;
        const char* hitName;  // null: no hit
        // How far the circle's centre travels before contact, not how far the surface is from the
        // origin.
        float hitDistance;
    };
    // The distance is start height minus radius minus the top that is hit: from y = 4 with radius
    // 0.5 the rock is met after 4 - 0.5 - 1 = 2.5, the ground after 3.5 and the mist after 1.5.
    // From y = 3 the ground needs 2.5, so a sweep of 2 misses. A centre at 0.3 already overlaps
    // the ground and gives 0.
    const Case cases[] = {
        {"straight down to the ground", {0, 3}, 5, {"Ground"}, "Ground", 2.5f},
        {"the untagged rock is passed", {5, 4}, 5, {"Ground"}, "Ground", 3.5f},
        {"without a tag the rock stops it", {5, 4}, 5, {}, "Rock", 2.5f},
        {"triggers are ignored", {10, 4}, 5, {"Ground"}, "Ground", 3.5f},
        {"unless asked for", {10, 4}, 5, {"Ground", true}, "Mist", 1.5f},
        {"too short", {0, 3}, 2, {"Ground"}, nullptr, 0},
        {"starting inside counts at once", {0, 0.3f}, 1, {"Ground"}, "Ground", 0},
        {"a tag nothing carries", {0, 3}, 5, {"Water"}, nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto hit = world().CircleCast(c.origin, 0.5f, {0, -1}, c.distance, c.filter);
        if (!c.hitName) {
            EXPECT_FALSE(hit.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.what;
        EXPECT_EQ(hit->collider->gameObject()->name, c.hitName) << c.what;
        EXPECT_EQ(hit->tag, hit->collider->tag()) << c.what;
        EXPECT_NEAR(hit->distance, c.hitDistance, 0.02f) << c.what;
    }
}

TEST_F(QueryTest, CircleCastReportsPointNormalAndTag) {
    const auto hit = world().CircleCast({-3, 2}, 0.5f, {0, -1}, 5, {"Ground"});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->tag, "Ground");
    EXPECT_EQ(hit->collider, ground);
    EXPECT_NEAR(hit->point.x, -3, 0.02f);
    EXPECT_NEAR(hit->point.y, 0, 0.02f);
    EXPECT_NEAR(hit->normal.x, 0, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
    // Sideways into the rock's left face.
    const auto side = world().CircleCast({2, 0.5f}, 0.25f, {1, 0}, 5);
    ASSERT_TRUE(side.has_value());
    EXPECT_EQ(side->collider->gameObject()->name, "Rock");
    // The rock's left face is at 5 - 0.5 = 4.5, so the centre travels 2.25. The circle's lowest
    // point stays at 0.25, which keeps it off the ground although no filter excludes it.
    EXPECT_NEAR(side->distance, 4.5f - 2 - 0.25f, 0.02f);
    EXPECT_NEAR(side->normal.x, -1, 1e-3f);
}

TEST_F(QueryTest, WheelProbeOnTheGroundHitsAtOnce) {
    // The car's ground probe: radius and length 2.1 m from a wheel resting on the ground.
    const auto hit = world().CircleCast({0, 0.42f}, 2.1f, {0, -1}, 2.1f, {"Ground"});
    ASSERT_TRUE(hit.has_value());
    // The circle spans y = 2.52 to -1.68 before it moves, so it overlaps the ground from the start
    // and the distance is exactly 0, compared without a tolerance.
    EXPECT_EQ(hit->distance, 0);
    EXPECT_EQ(hit->tag, "Ground");
}

TEST_F(QueryTest, HitTestsAgreeWithTheClosestHitAloneAndInPairs) {
    // The ground probe asks only whether a sweep hits, for both wheels with one broad-phase
    // query: every answer must be CircleCast's, whichever sweep shares the query.
    struct Sweep {
        Vec2 origin;
        float radius;
        float distance;
        QueryFilter2D filter;
    };
    const Sweep sweeps[] = {
        {{0, 3}, 0.5f, 5, {"Ground"}},
        {{5, 4}, 0.5f, 5, {"Ground"}},
        {{5, 4}, 0.5f, 5, {}},
        {{0, 3}, 0.5f, 2, {"Ground"}},
        {{0, 3}, 0.5f, 5, {"Water"}},
        {{10, 3}, 0.5f, 1, {"", true}},
        {{0, 0.42f}, 2.1f, 2.1f, {"Ground"}},
        {{40, 9}, 2.1f, 2.1f, {"Ground"}},
    };
    for (size_t i = 0; i < std::size(sweeps); ++i) {
        const Sweep& a = sweeps[i];
        const bool expected =
            world().CircleCast(a.origin, a.radius, {0, -1}, a.distance, a.filter).has_value();
        EXPECT_EQ(world().CircleCastHits(a.origin, a.radius, {0, -1}, a.distance, a.filter),
                  expected)
            << "sweep " << i;
        for (const Sweep& b : sweeps) {
            // One paired call takes a single radius, distance and filter for both origins, so only
            // sweeps that agree in these can share it. Every sweep pairs at least with itself; the
            // last two rows pair a hit with a miss, which shows that one answer does not leak into
            // the other.
            if (b.radius != a.radius || b.distance != a.distance || b.filter.tag != a.filter.tag ||
                b.filter.includeTriggers != a.filter.includeTriggers)
                continue;
            // The sweep under test goes second, so its answer is hits[1]. The partner's answer is
            // checked when the outer loop reaches it.
            const Vec2 origins[] = {b.origin, a.origin};
            bool hits[] = {false, false};
            world().CircleCastsHit(origins, a.radius, {0, -1}, a.distance, a.filter, hits);
            EXPECT_EQ(hits[1], expected) << "sweep " << i << " paired";
        }
    }
}

TEST_F(QueryTest, OverlapPointHonoursTheFilter) {
    EXPECT_EQ(world().OverlapPoint({5, 0.5f})->gameObject()->name, "Rock");
    EXPECT_EQ(world().OverlapPoint({5, 0.5f}, {"Ground"}), nullptr);
    // The point is inside the mist, but triggers are left out unless the filter asks for them.
    EXPECT_EQ(world().OverlapPoint({10, 1}), nullptr);
    EXPECT_EQ(world().OverlapPoint({10, 1}, {"", true}), trigger);
    EXPECT_EQ(world().OverlapPoint({0, -0.2f}), ground);
    // Asked of one collider, the test needs no filter and ignores whatever else is there: y = -0.5
    // is below the ground's top at 0, y = 0.5 above it.
    EXPECT_TRUE(ground->OverlapPoint({3, -0.5f}));
    EXPECT_FALSE(ground->OverlapPoint({3, 0.5f}));
}

}  // namespace
