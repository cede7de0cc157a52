/*
 * Plays whole races through the binary with a stored SelectedLevel that disagrees with the stage
 * being raced, then checks where the results were booked. The evidence is the log output, the
 * settings in the state file and the replay files in the data folder. Each test checks both that
 * the raced stage has its records and that the stored one has none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/RunGame.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

// This parse throws on malformed text, so a run that left no usable state file fails the test
// here. The settings are copied out before the parsed document goes away.
nlohmann::json SettingsOf(const std::string& stateFile) {
    return nlohmann::json::parse(testing_support::ReadText(stateFile))["settings"];
}

// A race is booked under the stage it races, whatever stage is stored as selected: its best,
// its level targets, its analytics names and its replay and ghost.
TEST(StageBookingTest, ARunIsBookedUnderTheStageThatRuns) {
    TempDir dir;
    const std::string data = dir / "d";
    // Stage 0 is stored as selected while the command line races Level1, so a booking that
    // followed the selection would show up under stage 0.
    testing_support::WriteText(dir / "s.script", "0 setint SelectedLevel 0\n");
    auto race =
        RunGame("--headless --bot --scene Level1 --until 400 --data-dir '" + data + "' --script '" +
                (dir / "s.script") + "' --state-out '" + (dir / "s.json") + "'");
    ASSERT_EQ(race.exitCode, 0) << race.output;
    EXPECT_NE(race.output.find("LogScreen: Start-Stage-1-LevelTarget-1"), std::string::npos)
        << race.output;
    EXPECT_EQ(race.output.find("-Stage-0"), std::string::npos) << race.output;
    EXPECT_NE(race.output.find("ReplayRecorder: kept stage 1, car 0"), std::string::npos)
        << race.output;
    const auto settings = SettingsOf(dir / "s.json");
    // The last number in the key is the stage: MAX_0_1 belongs to car 0 on stage 1. A missing key
    // reads as 0.0 and fails the comparison.
    EXPECT_GT(settings.value("MAX_0_1", 0.0), 100) << settings.dump();
    EXPECT_GE(settings.value("LEVEL_STAGE_1", 0), 1) << settings.dump();
    EXPECT_FALSE(settings.contains("MAX_0_0")) << settings.dump();
    EXPECT_FALSE(settings.contains("LEVEL_STAGE_0")) << settings.dump();
    EXPECT_TRUE(std::filesystem::exists(data + "/replays/best-car0-stage1.replay"));
    EXPECT_TRUE(std::filesystem::exists(data + "/replays/best-car0-stage1.ghost"));
    EXPECT_FALSE(std::filesystem::exists(data + "/replays/best-car0-stage0.replay"));

    // The replay run is given only the file, no scene or data folder, and must still report stage
    // 1, car 0.
    auto played = RunGame("--headless --replay '" + data + "/replays/last.replay'");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("Replay: verified stage 1, car 0"), std::string::npos)
        << played.output;
}

// A stored selection of a stage the game does not have starts the first stage from the home
// screen, and the run is booked there.
TEST(StageBookingTest, ASelectedStageTheGameLacksRacesAndBooksTheFirstStage) {
    TempDir dir;
    const std::string data = dir / "d";
    // There is no --bot here, so the script does the driving: it stores 7, taps start at 2 and
    // holds the gas from 6.
    testing_support::WriteText(dir / "s.script",
                               "0 setint SelectedLevel 7\n2 tap BtnStart\n6 hold gas\n");
    auto race =
        RunGame("--headless --offline --scene Home --until 90 --data-dir '" + data +
                "' --script '" + (dir / "s.script") + "' --state-out '" + (dir / "s.json") + "'");
    ASSERT_EQ(race.exitCode, 0) << race.output;
    EXPECT_NE(race.output.find("LogScreen: Start-Stage-0-LevelTarget-1"), std::string::npos)
        << race.output;
    EXPECT_EQ(race.output.find("-Stage-7"), std::string::npos) << race.output;
    EXPECT_NE(race.output.find("ReplayRecorder: kept stage 0, car 0"), std::string::npos)
        << race.output;
    const auto settings = SettingsOf(dir / "s.json");
    EXPECT_GE(settings.value("LEVEL_STAGE_0", 0), 1) << settings.dump();
    EXPECT_FALSE(settings.contains("LEVEL_STAGE_7")) << settings.dump();
}

}  // namespace
