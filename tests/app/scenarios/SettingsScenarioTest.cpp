// The settings corner through the binary: from the loading scene to home, into settings, the
// language screen, Japanese, and back home, by script; the stored choice and the picture; the
// tips switch that brings the first race's driving tips back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using testing_support::ReadText;
using testing_support::RunGame;
using testing_support::TempDir;
using testing_support::TimesOf;
using testing_support::WriteText;

struct Outcome {
    testing_support::GameRun run;
    nlohmann::json state;
    std::string screenshot;  // the PNG's bytes
};

// Runs the game once with a script and gathers what it left behind. The name keys everything: the
// data folder, script, state file and picture, so two calls with different names in one TempDir
// share no stored settings. The exit code is left for the caller to check.
Outcome Play(const TempDir& dir, const std::string& name, const std::string& script,
             const std::string& options) {
    const std::string scriptFile = dir / (name + ".txt");
    WriteText(scriptFile, script);
    const std::string shot = dir / (name + ".png");
    const std::string stateFile = dir / (name + ".json");
    Outcome o;
    o.run =
        RunGame("--headless --log-times --data-dir '" + (dir / name) + "' --script '" + scriptFile +
                "' --state-out '" + stateFile + "' --screenshot '" + shot + "' " + options);
    // With exceptions off, unreadable JSON becomes a discarded value instead of a throw, which is
    // why the caller checks is_object() before looking inside.
    o.state = nlohmann::json::parse(ReadText(stateFile), nullptr, false);
    o.screenshot = ReadText(shot);
    return o;
}

TEST(SettingsScenario, PickJapaneseInTheLanguageScreenAndGoBackHome) {
    TempDir dir;
    const Outcome english = Play(dir, "english", "7.5 quit\n", "--offline");
    ASSERT_EQ(english.run.exitCode, 0) << english.run.output;
    EXPECT_EQ(TimesOf(english.run.output, "Don't have internet").size(), 2u) << english.run.output;

    // The script leaves a second between taps and closes the language screen before the settings,
    // the reverse of opening them. It quits at 7.5 like the English run, so both pictures are
    // taken at the same point of the scene.
    const Outcome japanese = Play(dir, "japanese",
                                  // Home is up a second in: the start waits for
                                  // the Facebook platform.
                                  "2 tap BtnSettings\n"
                                  "3 tap BtnLanguage\n"
                                  "4 tap btn-日本語\n"
                                  "5 tap BtnCloseLanguage\n"
                                  "6 tap BtnCloseSettings\n"
                                  "7.5 quit\n",
                                  "");
    ASSERT_EQ(japanese.run.exitCode, 0) << japanese.run.output;
    EXPECT_EQ(japanese.run.output.find("Script line"), std::string::npos)
        << "every element was there: " << japanese.run.output;
    ASSERT_TRUE(japanese.state.is_object()) << japanese.run.output;
    EXPECT_EQ(japanese.state["scene"], "Home");
    // A stack holding HomeScreen alone shows that both screens opened on the way were closed
    // again.
    EXPECT_EQ(japanese.state["stack"], nlohmann::json::array({"HomeScreen"}));
    EXPECT_EQ(japanese.state["settings"]["currentLangCode"], "JA");
    EXPECT_FALSE(english.state["settings"].contains("currentLangCode"))
        << "nothing picked, nothing stored";

    // The size floor comes first because an empty picture would also differ from the English one.
    ASSERT_GT(japanese.screenshot.size(), 10000u);
    EXPECT_NE(japanese.screenshot, english.screenshot) << "the home screen now reads in Japanese";
}

TEST(SettingsScenario, TheTipsSwitchBringsTheDrivingTipsBackForTheNextRace) {
    TempDir dir;
    const std::string data = " --offline --data-dir '" + (dir / "data") + "'";
    // Plays one script and returns the stored DrivingHintShown as JSON text, or "absent" when the
    // key was never written, so a missing key and a stored 0 stay apart. All calls use the same
    // data folder, so each run starts from the settings the last one left. The checks are EXPECT
    // because ASSERT cannot be used in a lambda that returns a value.
    const auto shown = [&](const std::string& script, const std::string& options) {
        WriteText(dir / "s.txt", script);
        const auto run = RunGame("--headless --script '" + (dir / "s.txt") + "' --state-out '" +
                                 (dir / "state.json") + "'" + data + options);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("Script line"), std::string::npos) << run.output;
        const auto state = nlohmann::json::parse(ReadText(dir / "state.json"), nullptr, false);
        const auto& settings = state["settings"];
        return settings.contains("DrivingHintShown") ? settings["DrivingHintShown"].dump()
                                                     : std::string("absent");
    };
    // The four runs form one sequence and must keep this order: absent on fresh data, 1 after a
    // race, 0 after the switch, 1 after the next race.
    EXPECT_EQ(shown("3 quit\n", ""), "absent") << "the garage alone shows no tips";
    EXPECT_EQ(shown("2 quit\n", " --scene Level0"), "1") << "the first race shows them";
    // The 0 can only be told from the earlier 1 because that race ran first; on fresh data the key
    // would start out absent.
    EXPECT_EQ(shown("2 tap BtnSettings\n3 tap BtnHint\n4 quit\n", ""), "0");
    EXPECT_EQ(shown("2 quit\n", " --scene Level0"), "1");
}

}  // namespace
