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
    // A full tank burns 0.3 a tick: dry after 334 ticks. A 0.17 s wait ends on the first physics
    // step at or after it, the 9th, so the tank lasts 334 x 9 steps of 0.02 s at every frame
    // rate; the run is lost 3 s (150 steps) later, logged by the frame that ran that step.
    for (int fps : {30, 60, 144}) {
        const std::string at = std::to_string(fps) + " fps";
        TempDir dir;
        testing_support::WriteText(dir / "idle.txt", "0 setint ORV_COIN 250\n");
        auto run = RunGame("--headless --fps " + std::to_string(fps) +
                           " --scene Level0 --until 70 --log-times --data-dir '" + (dir / "d") +
                           "' --script '" + (dir / "idle.txt") + "' --state-out '" +
                           (dir / "s.json") + "'");
        ASSERT_EQ(run.exitCode, 0) << at << run.output;
        const auto lost = TimesOf(run.output, "LogScreen: Lost-Stage-0-OutOfFuel");
        ASSERT_EQ(lost.size(), 1u) << at << run.output;
        EXPECT_GE(lost[0], (334 * 9 + 150) * 0.02 - 1e-3) << at;
        EXPECT_LT(lost[0], (334 * 9 + 150) * 0.02 + 1.0 / fps) << at;
        const auto state = nlohmann::json::parse(testing_support::ReadText(dir / "s.json"));
        EXPECT_EQ(state["stack"], nlohmann::json::array({"GameManager", "GameOver"})) << at;
        EXPECT_EQ(state["timeScale"], 0.0) << at;
        EXPECT_EQ(state["settings"]["ORV_COIN"], 250) << at << ": losing costs no coins";
    }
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
