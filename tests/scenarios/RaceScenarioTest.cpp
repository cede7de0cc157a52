#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/RunGame.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::TimesOf;

namespace {

TEST(RaceScenarioTest, AnIdleCarRunsDryAndTheCoinsStay) {
    TempDir dir;
    testing_support::WriteText(dir / "idle.txt", "0 setint ORV_COIN 250\n");
    auto run =
        RunGame("--headless --scene Level0 --until 70 --log-times --data-dir '" + (dir / "d") +
                "' --script '" + (dir / "idle.txt") + "' --state-out '" + (dir / "s.json") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto lost = TimesOf(run.output, "LogScreen: Lost-Stage-0-OutOfFuel");
    ASSERT_EQ(lost.size(), 1u) << run.output;
    // A full tank burns 0.3 a tick: dry after 334 ticks. A 0.17 s wait ends on the first frame
    // at or after it, the 11th at 60 fps, so the tank lasts 334 x 11 frames; lost 3 s later.
    EXPECT_NEAR(lost[0], 334 * 11 / 60.0 + 3, 0.1);
    const auto state = nlohmann::json::parse(testing_support::ReadText(dir / "s.json"));
    EXPECT_EQ(state["stack"], nlohmann::json::array({"GameManager", "GameOver"}));
    EXPECT_EQ(state["timeScale"], 0.0);
    EXPECT_EQ(state["settings"]["ORV_COIN"], 250) << "losing costs no coins";
}

TEST(RaceScenarioTest, TheBotEarnsCoinsAndTargetsOnTheFirstStage) {
    TempDir dir;
    auto run = RunGame("--headless --bot --scene Level0 --until 120 --data-dir '" + (dir / "d") +
                       "' --state-out '" + (dir / "s.json") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto state = nlohmann::json::parse(testing_support::ReadText(dir / "s.json"));
    EXPECT_GT(state["settings"].value("ORV_COIN", 0), 1000) << run.output;
    EXPECT_GE(state["settings"].value("LEVEL_STAGE_0", 0), 1)
        << "the first target (666 m) is passed";
    EXPECT_NE(run.output.find("DrivingBot: Level0 car 0"), std::string::npos);
}

}  // namespace
