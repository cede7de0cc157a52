// A whole run of the shipped binary, headless, driven by a script: pause with the back key,
// resume, run dry, replay, run dry again and go home from the lost screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using testing_support::ReadText;
using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::TimesOf;
using testing_support::WriteText;

// Runs the game binary twice as a separate process and judges it from outside, by the times in its
// log and the JSON state it leaves. Play writes the script, starts the game and returns both
// results as an Outcome. An idle run fixes when the fuel runs out, and the scripted run must lose
// later by the length of its pause. The remaining checks follow the replay, the second loss and
// the way home.
struct Outcome {
    testing_support::GameRun run;
    nlohmann::json state;
};

// The name keeps runs in one directory apart: it goes into the script file, the state file and the
// data directory, so settings saved by one run do not reach the next.
Outcome Play(const TempDir& dir, const std::string& name, const std::string& script, double until) {
    const std::string scriptFile = dir / (name + ".txt");
    const std::string stateFile = dir / (name + ".json");
    WriteText(scriptFile, script);
    Outcome o;
    o.run = RunGame("--headless --offline --log-times --data-dir '" + (dir / name) +
                    "' --scene Level0 --script '" + scriptFile + "' --until " +
                    std::to_string(until) + " --state-out '" + stateFile + "'");
    // Text that does not parse gives a discarded JSON value instead of an exception; the is_object
    // check in the test catches it.
    o.state = nlohmann::json::parse(ReadText(stateFile), nullptr, false);
    return o;
}

TEST(EndScreenScenarioTest, PauseResumeRunDryReplayAndGoHome) {
    TempDir dir;
    // The same idle run without the pause shows what the pause held back.
    const Outcome plain = Play(dir, "plain", "", 70);
    ASSERT_EQ(plain.run.exitCode, 0) << plain.run.output;
    const std::vector<double> plainLost =
        TimesOf(plain.run.output, "LogScreen: Lost-Stage-0-OutOfFuel");
    ASSERT_EQ(plainLost.size(), 1u) << plain.run.output;

    const Outcome o = Play(dir, "paused",
                           "2 key escape\n"
                           "4 tap BtnResume\n"
                           "72 tap BtnReplay\n"
                           "140 tap BtnHome\n",
                           142);
    ASSERT_EQ(o.run.exitCode, 0) << o.run.output;
    const std::string& out = o.run.output;
    EXPECT_EQ(out.find("Script line"), std::string::npos) << "every tap found its button\n" << out;

    const std::vector<double> resumed = TimesOf(out, "LogScreen: BT-Resume");
    ASSERT_EQ(resumed.size(), 1u) << out;
    // A resume logged at 4.1 s, for example, gives 2.1 s, and the loss must then come 2.1 s later
    // than in the idle run.
    const double pausedFor = resumed[0] - 2;  // the clock stood still from the key to the resume
    const std::vector<double> lost = TimesOf(out, "LogScreen: Lost-Stage-0-OutOfFuel");
    ASSERT_EQ(lost.size(), 2u) << "lost, replayed and lost again\n" << out;
    EXPECT_NEAR(lost[0] - plainLost[0], pausedFor, 1.5 / 60) << "the pause froze the race";

    const std::vector<double> interstitials = TimesOf(out, "IsAllowShowAtGameOver True");
    ASSERT_EQ(interstitials.size(), 2u) << "asked once per lost screen\n" << out;
    EXPECT_NEAR(interstitials[0] - lost[0], 1, 1.5 / 60) << "a second after the lost screen opened";
    EXPECT_EQ(TimesOf(out, "LogScreen: BT-RestartGamePlay").size(), 1u);
    EXPECT_EQ(TimesOf(out, "LogScreen: BT-BackHome").size(), 1u);

    ASSERT_TRUE(o.state.is_object()) << out;
    EXPECT_EQ(o.state["scene"], "Home");
    EXPECT_EQ(o.state["timeScale"], 1.0);
    EXPECT_EQ(o.state["settings"]["GAME_PLAY_COUNTER"], 1) << "the replay counted one more game";
    // The idle run may never have written the counter, so a missing key reads as 0.
    EXPECT_EQ(plain.state["settings"].value("GAME_PLAY_COUNTER", 0), 0);
    const auto stack = o.state["stack"].get<std::vector<std::string>>();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), "GameOver"), 0) << o.state.dump();
}

}  // namespace
