// Level targets and their bonuses, and the best-distance rules.
#include "engine/render/ClipPlayer.h"
#include "engine/ui/Text.h"
#include "race/OrvCounterManager.h"
#include "race/OrvSliderUI.h"
#include "support/RaceStageFixture.h"

namespace race_test {
namespace {

class LevelTargetTest : public testing_support::RaceStageFixture {};

// The marker has to be alive, as it is used without a check. The position is measured along the
// distance bar.
float MarkerX(const engine::Weak<engine::RectTransform>& marker) {
    return marker->anchoredPosition().x;
}

// Targets divide 3330 m evenly by the number of bonuses: five give steps of 666 m, so with two
// reached the next stands at 3 * 666 = 1998. With all reached, or no bonuses, the target is 0.
TEST_F(LevelTargetTest, TargetsOfAStageFollowTheReachedCount) {
    struct Case {
        int reached;
        size_t bonusCount;
        int target;  // 0: none left, marker hidden, no banner
    };
    const Case cases[] = {
        {0, 5, 666},  {1, 5, 1332}, {2, 5, 1998},
        {3, 5, 2664}, {4, 5, 3330}, {5, 5, 0},  // every target reached
        {7, 5, 0},  // more reached than the stage has now: all reached, nothing read out of range
        {0, 0, 0},  // a stage without bonuses has no targets
    };
    for (const Case& c : cases) {
        // Bonuses and the reached count have to be in place before StartRun, which sets up the
        // target from them.
        bonuses.assign(c.bonusCount, 100);
        data().SetLevelStageReactDistance(0, c.reached);
        // Without this, an announcement logged for an earlier case would be counted again in this
        // one.
        log.Clear();
        StartRun();
        Seconds(0.8);
        const std::string label =
            "reached " + std::to_string(c.reached) + " of " + std::to_string(c.bonusCount);
        EXPECT_EQ(race().maxLevelStage, static_cast<int>(c.bonusCount)) << label;
        EXPECT_EQ(race().levelTargetDistace, c.target) << label;
        EXPECT_EQ(race().imgLevelTarget->gameObject()->activeSelf(), c.target > 0) << label;
        // The log counts targets from 1 while the stored count starts at 0, so a run with none
        // reached announces LevelTarget-1.
        EXPECT_EQ(Logged("Start-Stage-0-LevelTarget-" + std::to_string(c.reached + 1)),
                  c.target > 0 ? 1 : 0)
            << label;
        if (c.target > 0) {
            // The width is taken from the synchronised layout, and the marker stands at the
            // target's share of it, the same scale on which the bar shows the distance.
            const float width =
                race().DitanceSlider->GetComponent<engine::RectTransform>()->Sync().width;
            EXPECT_NEAR(MarkerX(race().imgLevelTarget), width * c.target / levelLength, 0.01f)
                << label;
            EXPECT_EQ(race().counterManager->lblLevelTarget->text,
                      "Level " + std::to_string(c.reached + 1) + ": Reach " +
                          std::to_string(c.target) + "m");
        }
    }
}

TEST_F(LevelTargetTest, ReachingATargetStoresItAndPaysItsBonusAfterTheCountUp) {
    const int startCoins = 50;
    data().Coin(startCoins);
    StartRun();
    Seconds(1);
    // Half a metre past the first target, which stands at 666 m.
    DriveTo(666.5f);
    EXPECT_EQ(data().GetLevelStageReactDistance(0), 1);
    EXPECT_EQ(race().levelTargetDistace, 1332) << "the next target is placed at once";
    EXPECT_EQ(Logged("Complete-Stage-0-Level-1"), 1);

    // 1000 counts +200 ... +1000 in 0.1 s steps and is paid 1.8 s after the level was completed.
    const engine::Text& bonusLabel = *race().counterManager->lblLevelBonus;
    std::vector<std::string> shown;
    // Steps one frame at a time and notes the label only when it differs from the last note, so a
    // step that is skipped, repeated or out of order changes the list. At 60 frames a second, 1.75
    // s are 105 frames.
    auto watch = [&](double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) {
            engine.Frame();
            if (shown.empty() || shown.back() != bonusLabel.text) shown.push_back(bonusLabel.text);
        }
    };
    watch(1.75);
    EXPECT_EQ(data().Coin(), startCoins) << "not paid before the count-up ends";
    // Together with the 1.75 s above this makes 1.85 s, so the two checks close in on the payment
    // at 1.8 s from both sides.
    watch(0.1);
    EXPECT_EQ(data().Coin(), startCoins + 1000);
    EXPECT_EQ(race().Coins, startCoins + 1000);
    EXPECT_EQ(race().CoinTXT->text, std::to_string(startCoins + 1000));
    const std::vector<std::string> expected = {"",
                                               "Level Bonus +0",
                                               "Level Bonus +200",
                                               "Level Bonus +400",
                                               "Level Bonus +600",
                                               "Level Bonus +800",
                                               "Level Bonus +1000"};
    EXPECT_EQ(shown, expected);

    // The next target is announced once the bonus has gone.
    EXPECT_EQ(Logged("Start-Stage-0-LevelTarget-2"), 0);
    // About 3.25 s after the target was reached, time enough for the bonus label to leave and the
    // next banner to be announced.
    Seconds(1.4);
    EXPECT_EQ(Logged("Start-Stage-0-LevelTarget-2"), 1);
    EXPECT_EQ(race().counterManager->lblLevelTarget->text, "Level 2: Reach 1332m");

    // Driving on past the same point pays nothing twice.
    DriveTo(700);
    EXPECT_EQ(data().GetLevelStageReactDistance(0), 1);
}

// Bonuses too small to split into five whole steps: a fifth of 3 is 0 in whole numbers, yet the
// label must end at +3 and the full 3 coins be paid. A bonus of 0 must not hold up the next target
// either.
TEST_F(LevelTargetTest, SmallBonusesStillCountUpAndAreCredited) {
    struct Case {
        int bonus;
        std::string lastLabel;
    };
    for (const Case& c :
         {Case{0, "Level Bonus +0"}, Case{3, "Level Bonus +3"}, Case{5, "Level Bonus +5"}}) {
        bonuses = {c.bonus, 10};
        data().SetLevelStageReactDistance(0, 0);
        // Starting from no coins, the balance at the end is the bonus itself.
        data().Coin(0);
        StartRun();
        Seconds(1);
        DriveTo(1666);  // past the first of two targets (1665 m)
        Seconds(2.5);
        EXPECT_EQ(data().Coin(), c.bonus) << c.bonus;
        EXPECT_EQ(race().counterManager->lblLevelBonus->text, c.lastLabel) << c.bonus;
        Seconds(0.8);
        EXPECT_EQ(Logged("Start-Stage-0-LevelTarget-2"), 1)
            << "the next target follows a bonus of " << c.bonus;
        // Each round expects the second target to be logged exactly once, so the entries of this
        // round have to go.
        log.Clear();
    }
}

TEST_F(LevelTargetTest, BeatingTheStoredBestShowsTheRecordOnceAndTheBestFollowsTheRun) {
    data().SetCarMaxDistance(0, 0, 100);
    StartRun();
    Seconds(1);
    // The flag stays set while there is a stored best still to beat; passing it clears the flag,
    // which is why the banner comes only once.
    ASSERT_TRUE(race().isCheckMaxDistance);
    EXPECT_TRUE(race().imgBestDistance->gameObject()->activeSelf());
    const float width = race().DitanceSlider->GetComponent<engine::RectTransform>()->Sync().width;
    EXPECT_NEAR(MarkerX(race().imgBestDistance), width * 100 / levelLength, 0.01f);

    engine::GameObject* record = race().counterManager->animNewRecord->gameObject();
    DriveTo(90);
    EXPECT_FLOAT_EQ(race().maxDistanceReact, 100) << "the best waits until it is beaten";
    EXPECT_FALSE(record->activeSelf());
    // One metre past the best: the banner shows and the marker check ends in the same drive.
    DriveTo(101);
    EXPECT_TRUE(record->activeSelf()) << "the record banner";
    EXPECT_FALSE(race().isCheckMaxDistance);
    Seconds(1.1);
    EXPECT_FALSE(record->activeSelf());
    DriveTo(150);
    DriveTo(210.6f);
    EXPECT_FALSE(record->activeSelf()) << "shown once per run";
    EXPECT_FLOAT_EQ(race().maxDistanceReact, 210.6f);
    // The label drops the fraction while the stored best keeps it: 210.6 shows as 210M and is
    // saved as 210.6.
    EXPECT_EQ(race().DistanceTXT->text, "210M");

    race().CarDead();
    EXPECT_FLOAT_EQ(data().GetCarMaxDistance(0, 0), 210.6f);
}

TEST_F(LevelTargetTest, AnUnbeatenBestIsStoredAgainAndATinyFirstRunStoresNothing) {
    data().SetCarMaxDistance(0, 0, 100);
    StartRun();
    DriveTo(60);
    DriveTo(40);  // backwards: the distance shown stays
    EXPECT_EQ(race().DistanceTXT->text, "60M");
    // With the key gone, a 100 found after the end must have been written by CarDead and cannot be
    // left over from the setup.
    platform::Prefs().DeleteKey("MAX_0_0");
    race().CarDead();
    EXPECT_FLOAT_EQ(data().GetCarMaxDistance(0, 0), 100);

    // Removed once more, so that this second run starts without any best.
    platform::Prefs().DeleteKey("MAX_0_0");
    StartRun();
    EXPECT_FALSE(race().imgBestDistance->gameObject()->activeSelf()) << "no best, no marker";
    // Less than one metre: the run still ends in the game-over screen, but no best is written.
    DriveTo(0.9f);
    race().CarDead();
    EXPECT_FALSE(platform::Prefs().HasKey("MAX_0_0"));
    EXPECT_EQ(Top(), "GameOver");
}

}  // namespace
}  // namespace race_test
