#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[entry.path().string()] = testing_support::ReadText(entry.path().string());
    return files;
}

// One bot race on the first stage, recorded at 60 fps, shared by the tests below.
class ReplayScenarioTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        race_ = new testing_support::GameRun(
            RunGame("--headless --bot --scene Level0 --until 400 --data-dir '" + Data() + "'"));
    }
    static void TearDownTestSuite() {
        delete race_;
        delete dir_;
    }
    static std::string Data() { return *dir_ / "d"; }
    static std::string Last() { return replay::LastRunPath(Data()); }

    static TempDir* dir_;
    static testing_support::GameRun* race_;
};

TempDir* ReplayScenarioTest::dir_ = nullptr;
testing_support::GameRun* ReplayScenarioTest::race_ = nullptr;

TEST_F(ReplayScenarioTest, ABotRaceIsKeptAndVerifiesWithoutTouchingTheProgress) {
    ASSERT_EQ(race_->exitCode, 0) << race_->output;
    ASSERT_NE(race_->output.find("ReplayRecorder: kept stage 0, car 0"), std::string::npos)
        << race_->output;
    std::string why;
    const auto run = replay::ReadReplayFile(Last(), &why);
    ASSERT_TRUE(run) << why;
    EXPECT_GT(run->outcome.endStep, 1000) << "a real race, not a few frames";
    // The bot's race is long: what counts is a minute's worth of it.
    EXPECT_LT(std::filesystem::file_size(Last()) * 3000 / run->outcome.endStep, 2048u);
    EXPECT_TRUE(std::filesystem::exists(replay::BestRunPath(Data(), 0, 0)));

    const auto before = Snapshot(Data());
    auto played = RunGame("--headless --replay '" + Last() + "' --data-dir '" + Data() + "'");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("Replay: verified " + replay::Describe(run->setup, run->outcome)),
              std::string::npos)
        << played.output;
    EXPECT_EQ(Snapshot(Data()), before) << "watching changes nothing in the data folder";
}

TEST_F(ReplayScenarioTest, ARunWithAnOutcomeItNeverHadDoesNotReproduce) {
    std::string why;
    auto run = replay::ReadReplayFile(Last(), &why);
    ASSERT_TRUE(run) << why;
    run->outcome.distance += 1;
    testing_support::WriteText(*dir_ / "forged.replay", replay::Encode(*run));
    auto played = RunGame("--headless --replay '" + (*dir_ / "forged.replay") + "'");
    EXPECT_EQ(played.exitCode, 1) << played.output;
    EXPECT_NE(played.output.find("Replay: does not reproduce"), std::string::npos) << played.output;
}

TEST_F(ReplayScenarioTest, ADamagedFileIsRefusedWithOneLine) {
    std::string bytes = testing_support::ReadText(Last());
    ASSERT_FALSE(bytes.empty());
    bytes[bytes.size() / 2] ^= 0x10;
    testing_support::WriteText(*dir_ / "flipped.replay", bytes);
    auto played = RunGame("--headless --replay '" + (*dir_ / "flipped.replay") + "'");
    EXPECT_EQ(played.exitCode, 2);
    EXPECT_EQ(played.output, "hilldash: replay " + (*dir_ / "flipped.replay") +
                                 " refused: damaged or cut short (checksum)\n");
}

// The drive, the nitro and the pushes are tied to physics steps, and the physics runs a fixed
// step whatever the frame rate; what the race still does per rendered frame (the nitro push,
// the air-time coins) decides how far this holds. At 144 fps the car's path holds: the same
// ending, distance and end step.
TEST_F(ReplayScenarioTest, AtAHigherFrameRateTheCarDrivesTheSameRace) {
    std::string why;
    const auto run = replay::ReadReplayFile(Last(), &why);
    ASSERT_TRUE(run) << why;
    auto played = RunGame("--headless --fps 144 --replay '" + Last() + "'");
    const std::string path = replay::Describe(run->setup, run->outcome);
    const std::string step = "step " + std::to_string(run->outcome.endStep);
    if (played.output.find("Replay: verified " + path) != std::string::npos) return;  // all held
    EXPECT_NE(played.output.find("played " + path + ", "), std::string::npos) << played.output;
    EXPECT_NE(played.output.find(", " + step + ")\n"), std::string::npos) << played.output;
}

}  // namespace
