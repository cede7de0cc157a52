// What the bot reads of the road ahead: the ground's height and the flight a car would make off
// a crest, on a proving ground with one ramp that ends in a drop.
#include <gtest/gtest.h>

#include <limits>

#include "CarRig.h"
#include "app/GroundAhead.h"

namespace cars_test {
namespace {

// Flat at 0 from x = -100, a ramp from x = 40 up to 5 m at x = 60 and a drop to 0 at x = 63,
// flat again to x = 400.
struct Ramp : Proving {
    engine::PhysicsWorld* world = nullptr;
    app::GroundAhead ahead;

    explicit Ramp(float gravity = -9.81f) {
        GameObject* ground = engine.CreateObject("Terrain");
        ground->tag = "Ground";
        ground->AddComponent<engine::ChainCollider2D>()->points = {
            {-100, 0}, {40, 0}, {60, 5}, {63, 0}, {400, 0}};
        world = &engine::PhysicsWorld::Ensure(engine);
        world->SetGravity({0, gravity});
        world->Flush();
    }
};

TEST(GroundAhead, ReadsTheGroundsHeightBetweenWholeMetres) {
    Ramp ramp;
    float h = -1;
    ASSERT_TRUE(ramp.ahead.HeightAt(*ramp.world, 10.5f, h));
    EXPECT_NEAR(h, 0, 0.02);
    ASSERT_TRUE(ramp.ahead.HeightAt(*ramp.world, 50.5f, h));
    EXPECT_NEAR(h, 2.625f, 0.02);  // the chain's skin adds a centimetre
    EXPECT_FALSE(ramp.ahead.HeightAt(*ramp.world, 450, h)) << "no ground past the end";
}

bool Flies(Ramp& ramp, float x, float speed, float reach, float height) {
    return ramp.ahead.FliesHigherThan(*ramp.world, x, speed, reach, height);
}

TEST(GroundAhead, APlainRoadOrASlowCarMakesNoFlight) {
    Ramp ramp;
    EXPECT_FALSE(Flies(ramp, 100, 30, 40, 0.1f)) << "flat road";
    EXPECT_FALSE(Flies(ramp, 30, 8, 40, 0.1f)) << "rolls back before the top";
    EXPECT_FALSE(Flies(ramp, 30, 20, 10, 0.1f)) << "the crest is out of reach";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Flies(ramp, nan, 20, 40, 0.1f)) << "a car with no position";
    EXPECT_FALSE(Flies(ramp, 3e9f, 20, 40, 0.1f)) << "a car thrown out of the world";
    EXPECT_FALSE(Flies(ramp, 30, nan, 40, 0.1f));
    EXPECT_FALSE(Flies(ramp, 30, 20, -5, 0.1f)) << "no road to look at";
}

TEST(GroundAhead, AFasterCarFliesHigherOffTheCrest) {
    Ramp ramp;
    EXPECT_TRUE(Flies(ramp, 30, 14, 40, 5)) << "over the drop behind the crest";
    EXPECT_FALSE(Flies(ramp, 30, 14, 40, 5.6f));
    EXPECT_TRUE(Flies(ramp, 30, 20, 40, 5.6f)) << "faster, higher";
    Ramp moon(-9.81f * 0.4f);
    EXPECT_TRUE(Flies(moon, 30, 14, 40, 5.6f)) << "less gravity, higher";
}

}  // namespace
}  // namespace cars_test
