/*
 * Writes a timed input script, runs the game headless with it once and checks what the run leaves
 * behind: its timed log lines and its final state as JSON. Two pauses are set side by side, one
 * that the pad makes and ends itself, and one that losing the window's focus makes and nothing
 * ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::TimesOf;

namespace {

// The real binary driven by controller buttons and window events alone.
TEST(DesktopScenarioTest, AControllerStartsPausesAndResumesAndTheBackgroundPausesForGood) {
    TempDir dir;
    testing_support::WriteText(dir / "pad.txt",
                               "1 pad a                # START has the focus\n"
                               "4 pad b                # the back key on the race\n"
                               "5 pad a                # RESUME has the focus\n"
                               "7 window focus-lost\n"
                               "8 window focus-gained\n"
                               "10 quit\n");
    auto run = RunGame("--headless --log-times --data-dir '" + (dir / "d") + "' --script '" +
                       (dir / "pad.txt") + "' --state-out '" + (dir / "s.json") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(TimesOf(run.output, "LogScreen: BT-START").size(), 1u) << run.output;
    EXPECT_EQ(TimesOf(run.output, "LogScreen: BT-Resume").size(), 1u) << run.output;
    // This line belongs to the lost focus at 7, not to the pad's pause at 4, so it must come
    // exactly once.
    const auto paused = TimesOf(run.output, "Race: paused, the window went to the background");
    ASSERT_EQ(paused.size(), 1u) << run.output;
    EXPECT_NEAR(paused[0], 7, 0.05);
    const auto state = nlohmann::json::parse(testing_support::ReadText(dir / "s.json"));
    EXPECT_EQ(state["scene"], "Level0");
    // At the quit at 10 the pause screen still lies over the race, two seconds after the focus
    // returned at 8.
    EXPECT_EQ(state["stack"], nlohmann::json::array({"GameManager", "Paused"}))
        << "the focus came back and the race stayed paused";
    EXPECT_EQ(state["timeScale"], 0.0);
    EXPECT_FALSE(state["settings"].contains("windowPlacement"))
        << "a headless run stores no window";
}

}  // namespace
