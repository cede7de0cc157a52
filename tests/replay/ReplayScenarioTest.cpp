#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

#include "data/TuneKey.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"
#include "support/FolderSnapshot.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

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

    const auto before = testing_support::FolderSnapshot(Data());
    auto played = RunGame("--headless --replay '" + Last() + "' --data-dir '" + Data() + "'");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("Replay: verified " + replay::Describe(run->setup, run->outcome)),
              std::string::npos)
        << played.output;
    EXPECT_EQ(testing_support::FolderSnapshot(Data()), before)
        << "watching changes nothing in the data folder";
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

// The game has cars 0 to 5, stages 0 to 3, levels 0 to 10, at most 10 nitro charges and steps
// of 20000 microseconds: a file naming anything else is refused before anything plays.
TEST_F(ReplayScenarioTest, ASetUpTheGameCannotHaveIsRefusedWithOneLine) {
    std::string why;
    const auto run = replay::ReadReplayFile(Last(), &why);
    ASSERT_TRUE(run) << why;
    const struct {
        void (*forge)(replay::RaceSetup&);
        std::string reason;
    } cases[] = {
        {[](replay::RaceSetup& s) { s.car = 99, s.tuning[0] = 1000, s.nitroCharges = 5000; },
         "names car 99, which this game does not have"},
        {[](replay::RaceSetup& s) { s.stage = 4; }, "names stage 4, which this game does not have"},
        {[](replay::RaceSetup& s) { s.tuning[0] = 1000; },
         "holds engine level 1000 for car 0, whose levels go from 0 to 10"},
        {[](replay::RaceSetup& s) { s.tuning[2] = 11; },
         "holds fuel level 11 for car 0, whose levels go from 0 to 10"},
        {[](replay::RaceSetup& s) { s.nitroCharges = 5000; },
         "holds 5000 nitro charges; a player holds 0 to 10"},
        {[](replay::RaceSetup& s) { s.stepMicros = 10000; },
         "was driven on physics steps of 10000 microseconds; this game steps 20000"},
    };
    const std::string file = *dir_ / "forged-setup.replay";
    for (const auto& c : cases) {
        replay::Replay forged = *run;
        c.forge(forged.setup);
        testing_support::WriteText(file, replay::Encode(forged));
        auto played = RunGame("--headless --replay '" + file + "'");
        EXPECT_EQ(played.exitCode, 2) << played.output;
        EXPECT_EQ(played.output, "hilldash: replay " + file + " refused: " + c.reason + "\n");
    }
}

// Everything that decides a run (the drive, the pushes, the distance, the fuel ticks, the air
// and flip bonuses, the waits before a loss) follows the physics steps, never the frames: a
// race recorded at 60 fps plays back to the same outcome, to the step, at 30 and 144 fps; so
// does one left mid-race (`--until`), which must stop on the very step it was left after.
TEST_F(ReplayScenarioTest, TheOutcomeDoesNotDependOnTheFrameRate) {
    auto left = RunGame("--headless --bot --scene Level0 --until 37.3 --data-dir '" +
                        (*dir_ / "left") + "'");
    ASSERT_EQ(left.exitCode, 0) << left.output;
    const std::string leftFile = *dir_ / "left.replay";
    std::filesystem::copy_file(replay::LastRunPath(*dir_ / "left"), leftFile);
    for (const std::string& file : {Last(), leftFile}) {
        std::string why;
        const auto run = replay::ReadReplayFile(file, &why);
        ASSERT_TRUE(run) << why;
        for (int fps : {30, 144}) {
            auto played =
                RunGame("--headless --fps " + std::to_string(fps) + " --replay '" + file + "'");
            EXPECT_EQ(played.exitCode, 0) << fps << " fps: " << played.output;
            EXPECT_NE(played.output.find("Replay: verified " +
                                         replay::Describe(run->setup, run->outcome)),
                      std::string::npos)
                << fps << " fps: " << played.output;
        }
    }
    std::string why;
    const auto run = replay::ReadReplayFile(leftFile, &why);
    ASSERT_TRUE(run) << why;
    EXPECT_EQ(run->outcome.ending, replay::Ending::Stopped);
    EXPECT_GT(run->outcome.endStep, 1800) << "left mid-race, well under way";
}

}  // namespace

namespace {

// A race started from the home screen begins at any moment of the game's frames, where a replay
// checked headless begins with the game: the outcome still comes out to the step.
TEST(ReplayFromHomeTest, ARaceStartedFromTheHomeScreenVerifies) {
    TempDir dir;
    const std::string data = dir / "d";
    testing_support::WriteText(dir / "race.script", "2 tap BtnStart\n6 hold gas\n12 release gas\n");
    auto race = RunGame("--headless --scene Home --until 120 --data-dir '" + data + "' --script '" +
                        (dir / "race.script") + "'");
    ASSERT_NE(race.output.find("ReplayRecorder: kept stage 0, car 0, out of fuel"),
              std::string::npos)
        << race.output;
    auto played = RunGame("--headless --replay '" + replay::LastRunPath(data) + "'");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("Replay: verified stage 0, car 0, out of fuel"), std::string::npos)
        << played.output;
}

}  // namespace

namespace {

// The playback races the car, tuning and nitro charges the file names: a run of car 2 tuned up
// verifies, and the same inputs with another car, level or charge count (each one the game
// could have) do not.
// A stored level off its table (from an old pull, a hand edit) used to make every run of the
// car unkeepable: no replay, best or ghost. The run keeps the level the race drove with.
TEST(ReplaySetUpTest, AStoredLevelOffItsTableIsRecordedAsTheLevelTheRaceUsed) {
    TempDir dir;
    const std::string data = dir / "d";
    testing_support::WriteText(dir / "odd.script",
                               "0 setint engine0 1000000\n0 setint speed0 -5\n");
    auto race = RunGame("--headless --bot --scene Level0 --until 90 --data-dir '" + data +
                        "' --script '" + (dir / "odd.script") + "'");
    ASSERT_EQ(race.exitCode, 0) << race.output;
    std::string why;
    const auto run = replay::ReadReplayFile(replay::LastRunPath(data), &why);
    ASSERT_TRUE(run) << why << "\n" << race.output;
    EXPECT_EQ(run->setup.tuning[static_cast<int>(TuneKey::engine)], 10);
    EXPECT_EQ(run->setup.tuning[static_cast<int>(TuneKey::speed)], 0);
    auto played = RunGame("--headless --replay '" + replay::LastRunPath(data) + "'");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("Replay: verified"), std::string::npos) << played.output;
}

TEST(ReplaySetUpTest, ThePlaybackRacesTheRecordedCarTuningAndNitro) {
    TempDir dir;
    const std::string data = dir / "d";
    testing_support::WriteText(dir / "tuned.script",
                               "0 setint SelectedCar 2\n0 setint Car2 3\n0 setint engine2 7\n"
                               "0 setint speed2 4\n0 setint Nitro 3\n");
    auto race = RunGame("--headless --bot --scene Level0 --until 90 --data-dir '" + data +
                        "' --script '" + (dir / "tuned.script") + "'");
    ASSERT_EQ(race.exitCode, 0) << race.output;
    std::string why;
    const auto run = replay::ReadReplayFile(replay::LastRunPath(data), &why);
    ASSERT_TRUE(run) << why;
    ASSERT_EQ(run->setup.car, 2);
    ASSERT_EQ(run->setup.tuning[0], 7);
    ASSERT_EQ(run->setup.nitroCharges, 3);
    ASSERT_TRUE(std::any_of(
        run->events.begin(), run->events.end(),
        [](const replay::ReplayEvent& e) { return e.kind == replay::EventKind::Nitro; }))
        << "the bot fired a charge";

    auto played = RunGame("--headless --replay '" + replay::LastRunPath(data) + "'");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("Replay: verified stage 0, car 2"), std::string::npos)
        << played.output;

    const struct {
        const char* what;
        void (*forge)(replay::RaceSetup&);
    } others[] = {
        {"car 1", [](replay::RaceSetup& s) { s.car = 1; }},
        {"engine level 0", [](replay::RaceSetup& s) { s.tuning[0] = 0; }},
        {"no nitro charge", [](replay::RaceSetup& s) { s.nitroCharges = 0; }},
    };
    for (const auto& other : others) {
        replay::Replay forged = *run;
        other.forge(forged.setup);
        const std::string file = dir / "other.replay";
        testing_support::WriteText(file, replay::Encode(forged));
        auto again = RunGame("--headless --replay '" + file + "'");
        EXPECT_EQ(again.exitCode, 1) << other.what << ": " << again.output;
        EXPECT_NE(again.output.find("Replay: does not reproduce"), std::string::npos)
            << other.what << ": " << again.output;
    }
}

}  // namespace

namespace {

// Without a display a replay has nothing to be shown on: asked for without --headless (under
// SDL's dummy driver, or with no driver and no display at all) it is checked headless, on the
// simulated clock, and ends with its verdict.
TEST(ReplayWithoutDisplayTest, AReplayWithNoDisplayPlaysHeadless) {
    TempDir dir;
    const std::string data = dir / "d";
    auto race = RunGame("--headless --bot --scene Level0 --until 12 --data-dir '" + data + "'");
    ASSERT_EQ(race.exitCode, 0) << race.output;
    const std::string file = replay::LastRunPath(data);
    for (const std::string env :
         {"SDL_VIDEODRIVER=dummy", "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY"}) {
        const std::string command = env + " SDL_AUDIODRIVER=dummy timeout 60 '" + HD_BINARY +
                                    "' --replay '" + file + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string output;
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
        const int status = pclose(pipe);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << env << ": " << output;
        EXPECT_NE(output.find("Replay: no display, checking it headless"), std::string::npos)
            << env << ": " << output;
        EXPECT_NE(output.find("Replay: verified stage 0, car 0, stopped at"), std::string::npos)
            << env << ": " << output;
    }
}

}  // namespace
