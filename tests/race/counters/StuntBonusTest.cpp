// Air time and flips: what they pay, when, and what the banners show.
#include <limits>

#include "CounterFixture.h"
#include "engine/render/ClipPlayer.h"
#include "engine/ui/Text.h"

namespace counters_test {
namespace {

class StuntBonusTest : public CounterFixture {
  protected:
    /// Leaves the ground for seconds of game time, then lands and runs the landing frame.
    void Jump(double seconds) {
        SetOnAir(true);
        Seconds(seconds);
        SetOnAir(false);
        engine.Frame();
    }
    bool Shown(const engine::Weak<engine::ClipPlayer>& banner) {
        return banner->gameObject()->activeSelf();
    }
};

TEST_F(StuntBonusTest, EachAirSecondOfAJumpPaysTwentyFiveTimesItsNumber) {
    struct Case {
        std::vector<double> jumps;  // seconds in the air, 0.2 s on the ground between them
        int coins;
    };
    const Case cases[] = {
        {{0.05}, 0},       // the first second is paid 0.1 s after take-off
        {{0.5}, 25},       //
        {{0.5, 0.5}, 50},  // every jump starts counting again from its first second
        {{1.05}, 25},      // the second second is paid at 1.1 s
        {{1.15}, 75},      //
        {{1.5}, 75},       //
        {{2.5}, 150},      // 25 + 50 + 75
    };
    for (const Case& c : cases) {
        StartRun(40);
        Seconds(0.2);
        for (double jump : c.jumps) {
            Jump(jump);
            Seconds(0.2);
        }
        std::string label;
        for (double jump : c.jumps) label += std::to_string(jump) + " s ";
        EXPECT_EQ(Coins(), 40 + c.coins) << label;
        EXPECT_EQ(race().Coins, 40 + c.coins) << label;
        EXPECT_EQ(platform::Prefs().GetInt("ORV_COIN"), 40 + c.coins) << label << "stored at once";
    }
}

TEST_F(StuntBonusTest, TheAirBannerStaysUpBetweenSecondsAndAnimatesInOnlyForAFirstSecond) {
    StartRun();
    engine::ClipPlayer& air = *board().animAir;
    const engine::Text& label = *board().lblOnAirCounter;
    SetOnAir(true);
    while (label.text.empty()) engine.Frame();
    EXPECT_EQ(label.text, "Air Time\n+25");
    EXPECT_TRUE(Shown(board().animAir));
    EXPECT_TRUE(air.IsPlaying("lblFlipCounter_In"));

    // The next second arrives while the banner is still up: new text, no new entrance.
    while (label.text == "Air Time\n+25") engine.Frame();
    EXPECT_EQ(label.text, "Air Time\n+50");
    EXPECT_TRUE(Shown(board().animAir));
    EXPECT_FALSE(air.IsPlaying("lblFlipCounter_In"));
    EXPECT_FALSE(air.IsPlaying("lblFlipCounter_Out"));

    // Landing at 1.5 s: the banner leaves 1.5 s after the last second and hides 0.2 s later.
    Seconds(0.4);
    SetOnAir(false);
    Seconds(1.04);
    EXPECT_TRUE(Shown(board().animAir));
    EXPECT_FALSE(air.IsPlaying("lblFlipCounter_Out"));
    Seconds(0.1);
    EXPECT_TRUE(air.IsPlaying("lblFlipCounter_Out"));
    Seconds(0.2);
    EXPECT_FALSE(Shown(board().animAir));
    EXPECT_EQ(Coins(), 75);

    // A new jump's first second comes in again.
    SetOnAir(true);
    while (label.text != "Air Time\n+25") engine.Frame();
    EXPECT_TRUE(air.IsPlaying("lblFlipCounter_In"));
}

TEST_F(StuntBonusTest, AFlipCountsAtThreeHundredFifteenDegreesFromLevelAndIsPaidInTheAir) {
    struct Case {
        float takeOff;  // the body's angle on the ground before the jump, degrees
        float turn;     // turned in the air after take-off, degrees
        std::string flip;
    };
    const Case cases[] = {
        {0, 320, "Back Flip\n500"},   // counter-clockwise: the nose goes over the back
        {0, -320, "Flip\n500"},       //
        {0, 305, ""},                 // not far enough
        {30, 290, "Back Flip\n500"},  // measured from level, not from the take-off angle
        {-30, -290, "Flip\n500"},     // a take-off at 330 degrees, across the 0/360 seam
        {350, -310, "Flip\n500"},     // 10 degrees nose down at take-off
        {40, -300, ""},               // 260 degrees from level only
    };
    for (const Case& c : cases) {
        StartRun();
        car->transform().localRotation = c.takeOff;
        Seconds(0.1);
        SetOnAir(true);
        Turn(c.turn);
        const std::string label =
            std::to_string(c.takeOff) + " then " + std::to_string(c.turn) + " degrees";
        // The jump is under 1.1 s long, so its air time pays 25 exactly.
        EXPECT_EQ(Coins(), 25 + (c.flip.empty() ? 0 : 500)) << label << ", still in the air";
        EXPECT_EQ(board().lblFlipCounter->text, c.flip) << label;
        EXPECT_EQ(Shown(board().animFlip), !c.flip.empty()) << label;
        SetOnAir(false);
        engine.Frame();
        EXPECT_EQ(Coins(), 25 + (c.flip.empty() ? 0 : 500)) << label << ", nothing at landing";
    }
}

TEST_F(StuntBonusTest, ABackFlipThenAFrontFlipInOneJumpPayTwoFlips) {
    StartRun();
    Seconds(0.1);
    SetOnAir(true);
    Turn(320);
    EXPECT_EQ(board().lblFlipCounter->text, "Back Flip\n500");
    EXPECT_EQ(flips->flipState, FlipState::FLIPED);
    engine.Frame();
    EXPECT_EQ(flips->flipState, FlipState::FLIP_IN_PROGRESS) << "in the air it counts on";

    // The front flip needs the total to come back by 270 degrees, to 45 from level.
    Turn(-270);
    EXPECT_EQ(Coins(), 25 + 500);
    Turn(-10);
    EXPECT_EQ(board().lblFlipCounter->text, "Flip\n500");
    EXPECT_EQ(Coins(), 25 + 1000);
    EXPECT_TRUE(board().animFlip->IsPlaying("lblFlipCounter_In")) << "a new flip always comes in";

    // The banner leaves 1.5 s after the last flip.
    Seconds(1.6);
    EXPECT_TRUE(board().animFlip->IsPlaying("lblFlipCounter_Out"));
    Seconds(0.2);
    EXPECT_FALSE(Shown(board().animFlip));
}

TEST_F(StuntBonusTest, TheCountGoesOnAcrossLandingsUntilAFlipCompletesOnTheGround) {
    StartRun();
    Seconds(0.1);
    SetOnAir(true);
    Turn(200, 20);
    SetOnAir(false);
    engine.Frame();
    EXPECT_EQ(flips->flipState, FlipState::FLIP_IN_PROGRESS);
    Turn(120);  // rolling over on the ground completes the flip
    EXPECT_EQ(Coins(), 25 + 500);
    EXPECT_EQ(flips->flipState, FlipState::NONE);
    // Back to a baseline taken on the ground: the next jump counts from level again.
    car->transform().localRotation = 0;
    engine.Frame();
    SetOnAir(true);
    Turn(310);
    EXPECT_EQ(Coins(), 25 + 500 + 25);
}

TEST_F(StuntBonusTest, ALevelBonusIsCreditedAtTheEndOfItsCountUpAndTheNextTargetFollows) {
    struct Case {
        int bonus;
        double credited;    // seconds after the level was completed
        double nextTarget;  // seconds after the level was completed
    };
    for (const Case& c : {Case{0, 1.3, 2.6}, Case{1000, 1.8, 3.1}}) {
        bonuses = {c.bonus, 10, 10, 10, 10};
        data().SetLevelStageReactDistance(0, 0);
        StartRun();
        Seconds(1);
        log.Clear();
        car->transform().localPosition.x = 667;  // past the first target, 666 m
        engine.Frame();
        ASSERT_EQ(Logged("Complete-Stage-0-Level-1"), 1) << c.bonus;
        const engine::ClipPlayer& banner = *board().animBonus;
        double credited = -1;
        double next = -1;
        for (int frame = 1; frame <= 4 * kFps && next < 0; ++frame) {
            engine.Frame();
            const double at = static_cast<double>(frame) / kFps;
            // A bonus of 0 changes no balance; its end shows in the bonus banner leaving 1 s
            // after the credit.
            if (credited < 0 && Coins() != 0) credited = at;
            if (credited < 0 && banner.IsPlaying("lblBonus_Out")) credited = at - 1;
            if (Logged("Start-Stage-0-LevelTarget-2") > 0) next = at;
        }
        EXPECT_NEAR(credited, c.credited, 0.03) << c.bonus;
        EXPECT_NEAR(next, c.nextTarget, 0.03) << c.bonus;
        EXPECT_EQ(Coins(), c.bonus);
        EXPECT_EQ(board().lblLevelBonus->text, "Level Bonus +" + std::to_string(c.bonus));
    }
}

TEST_F(StuntBonusTest, EveryCoinIsBookedUnderWhatPaidItAndABonusCutShortIsPaidOnce) {
    bonuses = {400, 10, 10, 10, 10};
    data().SetLevelStageReactDistance(0, 0);
    StartRun(40);
    Seconds(1);  // the first target is placed
    SetOnAir(true);
    Turn(320);  // a back flip, and the first air second
    SetOnAir(false);
    engine.Frame();
    race().AddCoin(60, CoinSource::Road);
    car->transform().localPosition.x = 667;  // past the first target, 666 m
    engine.Frame();
    Seconds(0.5);  // the bonus still counts up
    ASSERT_EQ(Coins(), 40 + 25 + 500 + 60);
    race().StopCar();  // the run ends under the count-up
    EXPECT_EQ(Coins(), 40 + 25 + 500 + 60 + 400) << "the bonus is the player's all the same";
    engine.SetTimeScale(1);
    Seconds(3);  // were the count-up to run on, it pays nothing more
    EXPECT_EQ(Coins(), 40 + 25 + 500 + 60 + 400);
    const RunEarnings& earned = race().earnings;
    EXPECT_EQ(earned.Of(CoinSource::Air), 25);
    EXPECT_EQ(earned.Of(CoinSource::Flips), 500);
    EXPECT_EQ(earned.Of(CoinSource::Road), 60);
    EXPECT_EQ(earned.Of(CoinSource::Targets), 400);
    EXPECT_EQ(earned.Total(), Coins() - 40);
}

TEST_F(StuntBonusTest, ACoinTheFullBalanceCannotTakeIsBookedAsNothing) {
    StartRun(std::numeric_limits<int>::max() - 100);
    race().AddCoin(500, CoinSource::Road);
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(race().earnings.Of(CoinSource::Road), 100) << "what the balance took";
}

}  // namespace
}  // namespace counters_test
