// The stunt counters on car 0 as its template builds it: only real air time pays.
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

}  // namespace
}  // namespace counters_test
