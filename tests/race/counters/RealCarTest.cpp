// The stunt counters on car 0 as its template builds it: only real air time pays, and only a
// real flight that comes down on the wheels is marked as a landing.
#include <string>

#include "CounterFixture.h"

namespace counters_test {
namespace {

class RealCarTest : public CounterFixture {};

TEST_F(RealCarTest, ACarStandingOnTheGroundIsNeverInTheAir) {
    realCar = true;
    StartRun();
    Seconds(3);
    EXPECT_FALSE(carController->isOnAir());
    EXPECT_EQ(Coins(), 0);
}

TEST_F(RealCarTest, ACarDroppedFromAHeightPaysItsFirstAirSecondOnTheWayDown) {
    realCar = true;
    realCarHeight = 3;  // about 0.8 s of fall
    StartRun();
    Seconds(0.5);
    EXPECT_TRUE(carController->isOnAir());
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(board().lblOnAirCounter->text, "Air Time\n+25");
    Seconds(1.5);
    EXPECT_FALSE(carController->isOnAir()) << "landed";
}

struct Drop {
    const char* what;
    float height;    // metres between the root and the ground
    float rotation;  // degrees the car starts turned by
    bool marked;
};

class LandingTest : public CounterFixture, public testing::WithParamInterface<Drop> {};

TEST_P(LandingTest, OnlyAFlightThatComesDownOnTheWheelsIsMarkedAndTheMarkPaysNothing) {
    realCar = true;
    realCarHeight = GetParam().height;
    realCarRotation = GetParam().rotation;
    StartRun();
    bool shown = false;
    for (int frame = 0; frame < 3 * kFps; ++frame) {
        engine.Frame();
        shown = shown || board().animLanding->gameObject()->activeSelf();
    }
    EXPECT_EQ(shown, GetParam().marked);
    if (!GetParam().marked) return;
    EXPECT_EQ(board().lblLanding->text, "Nice Landing");
    EXPECT_EQ(Coins(), 25) << "the one air second, and nothing for the landing";
}

// Turned over, the body hangs under the root: it starts about as high as the upright drop.
INSTANTIATE_TEST_SUITE_P(Drops, LandingTest,
                         testing::Values(Drop{"a hop", 0.4f, 0, false},
                                         Drop{"a flight onto the wheels", 3, 0, true},
                                         Drop{"a flight onto the roof", 7, 180, false}),
                         [](const testing::TestParamInfo<Drop>& info) {
                             std::string name = info.param.what;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace counters_test
