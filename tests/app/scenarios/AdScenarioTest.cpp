#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::TimesOf;

namespace {

// An idle car runs dry and the lost screen opens; a second later the interstitial comes up and
// closes by itself (headless); then the player watches a video for coins.
TEST(AdScenarioTest, AfterTheLostInterstitialAVideoPaysExactlyFiveThousand) {
    TempDir dir;
    testing_support::WriteText(dir / "lose.txt",
                               "0 setint ORV_COIN 100\n"
                               "70 tap BtnVideoCoins\n");
    auto run =
        RunGame("--headless --scene Level0 --until 77 --log-times --data-dir '" + (dir / "d") +
                "' --script '" + (dir / "lose.txt") + "' --state-out '" + (dir / "s.json") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto lost = TimesOf(run.output, "LogScreen: Lost-Stage-0-OutOfFuel");
    ASSERT_EQ(lost.size(), 1u) << run.output;
    const auto shown = TimesOf(run.output, "AdDidDisplay Type: static_interstitial");
    const auto closed = TimesOf(run.output, "AdClosed Type: static_interstitial");
    ASSERT_EQ(shown.size(), 1u) << run.output;
    ASSERT_EQ(closed.size(), 1u) << run.output;
    EXPECT_NEAR(shown[0] - lost[0], 1, 0.05) << "a second after the lost screen opened";
    EXPECT_LT(closed[0], 70) << "it closed by itself before the tap";
    EXPECT_EQ(TimesOf(run.output, "AdClosed Type: rewarded_video_interstitial").size(), 1u)
        << run.output;
    const auto state = nlohmann::json::parse(testing_support::ReadText(dir / "s.json"));
    EXPECT_EQ(state["settings"]["ORV_COIN"], 5100);
}

}  // namespace
