/*
 * Checks the command line and the script language in two ways. The parser tests call ParseOptions
 * and ParseScript directly; both give either a value or an error text, so the tests look at the
 * value before reading through it. The headless tests start the whole program through RunGame and
 * judge it by its exit code, its output and the files it leaves.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Options.h"
#include "app/Script.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

using namespace app;
using testing_support::TempDir;

namespace {

TEST(OptionsTest, ValidLineSetsEveryOption) {
    auto p = ParseOptions({"--headless", "--fps", "30", "--until", "2.5", "--scene", "Level0",
                           "--size", "800x600", "--bot", "--offline", "--log-times", "--server",
                           "https://game.example.com"});
    // An assertion, not an expectation: the lines below read through the options, which are absent
    // when parsing fails.
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_TRUE(p.options->headless);
    EXPECT_EQ(p.options->fps, 30);
    EXPECT_DOUBLE_EQ(*p.options->until, 2.5);
    EXPECT_EQ(*p.options->scene, "Level0");
    EXPECT_EQ(p.options->width, 800);
    EXPECT_TRUE(p.options->sized) << "a window for this run: the stored place stays as it is";
    EXPECT_FALSE(ParseOptions({"--headless"}).options->sized);
    EXPECT_TRUE(p.options->bot && p.options->offline && p.options->logTimes);
    EXPECT_EQ(p.options->server, "https://game.example.com");
    EXPECT_FALSE(p.options->newPlayer);
    auto learner = ParseOptions({"--new-player"});
    ASSERT_TRUE(learner.options) << learner.error;
    // --new-player switches the bot on by itself, while --bot above left newPlayer false.
    EXPECT_TRUE(learner.options->bot && learner.options->newPlayer);
    auto timed = ParseOptions({"--renderer", "software", "--frame-times", "frames.txt"});
    ASSERT_TRUE(timed.options) << timed.error;
    EXPECT_EQ(timed.options->softwareRenderer, true);
    EXPECT_EQ(timed.options->frameTimes, "frames.txt");
    EXPECT_EQ(ParseOptions({"--renderer", "sdl"}).options->softwareRenderer, false);
    EXPECT_FALSE(ParseOptions({}).options->softwareRenderer) << "the platform chooses";
}

TEST(OptionsTest, BadLinesNameTheOffender) {
    // The mention is a piece of the error that must appear: the option, the bad value or the rule
    // broken. "exclude" also matches "excludes".
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    // Each line breaks one rule. "nan" needs its own case because comparisons such as nan < 0 are
    // false, so a plain range check can let it through; "10x10" has the right form and is refused
    // for its numbers.
    const Case cases[] = {
        {{"--jump"}, "--jump"},
        {{"--fps"}, "needs a value"},
        {{"--fps", "0"}, "--fps"},
        {{"--fps", "sixty"}, "sixty"},
        {{"--until", "-1"}, "--until"},
        {{"--until", "nan"}, "nan"},
        {{"--size", "800"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--size", "800x600", "--fullscreen"}, "exclude"},
        {{"--replay", "last.replay", "--bot"}, "excludes"},
        {{"--new-player", "--replay", "last.replay"}, "excludes"},
        {{"--scene", "Level1", "--replay", "last.replay"}, "excludes"},
        {{"--server", "ftp://127.0.0.1"}, "ftp://127.0.0.1"},
        {{"--renderer", "opengl"}, "opengl"},
        {{"--headless", "--frame-times", "frames.txt"}, "exclude"},
    };
    for (const auto& c : cases) {
        auto p = ParseOptions(c.args);
        EXPECT_FALSE(p.options) << c.args[0];
        EXPECT_NE(p.error.find(c.mention), std::string::npos) << p.error;
    }
}

TEST(ScriptTest, ParsesCommandsInTimeOrder) {
    auto s = ParseScript(
        "# a race\n"
        "1.5 hold gas\n"
        "0 setint ORV_COIN 500   # coins first\n"
        "2 drag Carousel -300 0 0.4\n"
        "3 settext user-name Ann Lee\n"
        "\n"
        "4 key escape\n"
        "9 quit\n");
    ASSERT_TRUE(s.commands) << s.error;
    const auto& c = *s.commands;
    // Eight lines give six commands: the comment line and the empty one are dropped.
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].verb, "setint");
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].args, std::vector<std::string>{"gas"});
    EXPECT_EQ(c[3].args[1], "Ann Lee") << "settext takes the rest of the line";
}

TEST(ScriptTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    // The number cases sit just past what each type holds: 2147483648 is the largest int plus one,
    // 1e400 exceeds a double's 1.8e308, and 1e-40 lies below the smallest normal float, about
    // 1.2e-38. In the UTF-8 case, 0xC3 opens a two-byte character that 0x28 cannot complete.
    const std::pair<std::string, std::string> cases[] = {
        {"x hold gas", "time"},
        {"-1 quit", "time"},
        {"1", "missing command"},
        {"1 fly", "unknown command 'fly'"},
        {"1 hold throttle", "gas or brake"},
        {"1 tap", "argument"},
        {"1 key warp", "unknown key"},
        {"1 drag A 1 x 1", "numbers"},
        {"1 setint K 1.5", "integer"},
        {"1 setfloat K fast", "number"},
        {"1 quit now", "argument"},
        // Numbers a float or an int cannot hold are malformed, never a crash later on.
        {"1e-320 quit", "out of range"},
        {"1e400 quit", "out of range"},
        {"1 setfloat K 1e300", "out of range"},
        {"1 setfloat K 1e-40", "out of range"},
        {"1 setfloat K inf", "not a number"},
        {"1 drag x 1e300 0 1", "out of range"},
        {"1 setint K 2147483648", "out of range"},
        {"1 settext user-name \xC3\x28", "UTF-8"},
        {"1 pad z", "unknown controller button 'z'"},
        {"1 paddown", "argument"},
        {"1 window close", "focus-lost, focus-gained, minimize, restore or resize"},
        {"1 window resize", "size WxH"},
        {"1 window resize 10x10", "size WxH"},
        {"1 window resize 800by600", "size WxH"},
        {"1 window focus-lost 800x600", "takes no size"},
    };
    for (const auto& [line, mention] : cases) {
        auto s = ParseScript("0 quit\n" + line + "\n");
        EXPECT_FALSE(s.commands) << line;
        // rfind with position 0 matches at the start only, so the error has to begin with the line
        // number.
        EXPECT_EQ(s.error.rfind("2: ", 0), 0u) << s.error;
        EXPECT_NE(s.error.find(mention), std::string::npos) << s.error;
    }
}

TEST(ScriptTest, ControllerAndWindowCommands) {
    // "rt" and "RT" are both accepted, so button names are read without regard to case.
    auto s = ParseScript(
        "1 pad dpad-up\n2 paddown rt\n3 padup RT\n4 window resize 900x1600\n"
        "5 window minimize\n");
    ASSERT_TRUE(s.commands) << s.error;
    const auto& c = *s.commands;
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].verb, "pad");
    // The size is split into width and height as numbers, while a window command without a size
    // keeps just its word in args.
    EXPECT_EQ(c[3].numbers, (std::vector<double>{900, 1600}));
    EXPECT_EQ(c[4].args, std::vector<std::string>{"minimize"});
}

TEST(ScriptTest, NumbersAreReadOnceIntoTheirTypes) {
    auto s = ParseScript("0 setfloat K 1e-30\n0 setint K -2147483648\n0 drag A -3.5 2 0.25\n");
    ASSERT_TRUE(s.commands) << s.error;
    const auto& c = *s.commands;
    // Exact comparison is intended: 1e-30 fits a float, and -2147483648, the smallest int, is
    // exact in a double. A value rounded through a float on the way would fail here.
    EXPECT_EQ(c[0].numbers, std::vector<double>{1e-30});
    EXPECT_EQ(c[1].numbers, std::vector<double>{-2147483648.0});
    EXPECT_EQ(c[2].numbers, (std::vector<double>{-3.5, 2, 0.25}));
}

TEST(ScriptTest, ABadLineIsEchoedCutShort) {
    // 10 << 20 is 10,485,760 characters. The line is refused for the extra word, as tap takes one
    // argument.
    const std::string name(10 << 20, 'n');
    auto s = ParseScript("1 tap " + name + " extra\n");
    ASSERT_FALSE(s.commands);
    EXPECT_LT(s.error.size(), 300u) << "a 10 MB line is not repeated whole";
    EXPECT_NE(s.error.find("1 tap nnn"), std::string::npos);
    EXPECT_NE(s.error.find("..."), std::string::npos);
}

TEST(HeadlessRunTest, BadOptionOrScriptExitsTwoAndWritesNothing) {
    TempDir dir;
    const std::string data = dir / "data";
    testing_support::WriteText(dir / "bad.txt", "0 setint ORV_COIN 5\n1 teleport\n");
    testing_support::WriteText(dir / "huge.txt", "0 setfloat K 1e300\n");
    std::filesystem::create_directory(dir / "folder");
    // /dev/zero never ends, so a script reader without a size limit would not return. The single
    // quotes keep a temporary path with spaces in one piece.
    const std::string runs[] = {
        "--headless --data-dir '" + data + "' --script '" + (dir / "huge.txt") + "'",
        "--headless --data-dir '" + data + "' --script '" + (dir / "folder") + "'",
        "--headless --data-dir '" + data + "' --script /dev/zero",
        "--headless --data-dir '" + data + "' --wobble",
        "--headless --data-dir '" + data + "' --script '" + (dir / "bad.txt") + "'",
        "--headless --data-dir '" + data + "' --scene NoSuchScene",
        "--headless --data-dir '" + data + "' --script '" + (dir / "missing.txt") + "'",
    };
    for (const auto& args : runs) {
        auto run = testing_support::RunGame(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("hilldash: "), std::string::npos) << run.output;
        // The runs share one data path, so it must be missing after each of them: options, script
        // and scene are all checked before the folder is created.
        EXPECT_FALSE(std::filesystem::exists(data)) << args;
    }
}

TEST(HeadlessRunTest, ScriptedRunWritesStateAndIsDeterministic) {
    TempDir dir;
    testing_support::WriteText(dir / "run.txt",
                               "0 setint ORV_COIN 40\n"
                               "0.5 setfloat MAX_0_0 12.5\n"
                               "1 settext currentLangCode fr\n");
    std::string states[2];
    for (int i = 0; i < 2; ++i) {
        // A folder for each run, or the second would start from what the first one saved and the
        // comparison would prove nothing.
        const std::string data = dir / ("data" + std::to_string(i));
        const std::string state = dir / ("state" + std::to_string(i) + ".json");
        auto run =
            testing_support::RunGame("--headless --until 2 --data-dir '" + data + "' --script '" +
                                     (dir / "run.txt") + "' --state-out '" + state + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        states[i] = testing_support::ReadText(state);
    }
    // Compared as raw text, so the order of the keys and the way numbers are written have to
    // repeat as well.
    EXPECT_EQ(states[0], states[1]) << "the same script gives the same state, byte for byte";
    EXPECT_NE(states[0].find("\"ORV_COIN\": 40"), std::string::npos) << states[0];
    EXPECT_NE(states[0].find("\"MAX_0_0\": 12.5"), std::string::npos);
    EXPECT_NE(states[0].find("\"currentLangCode\": \"fr\""), std::string::npos);
    // The run lasts until 2 s, after the last command at 1 s, so all three settings are in the
    // state.
    EXPECT_NE(states[0].find("\"realtime\": 2.0"), std::string::npos);
}

TEST(HeadlessRunTest, QuitCommandEndsTheRunEarly) {
    TempDir dir;
    testing_support::WriteText(dir / "quit.txt", "0.5 quit\n");
    const std::string state = dir / "state.json";
    auto run = testing_support::RunGame("--headless --until 30 --data-dir '" + (dir / "d") +
                                        "' --script '" + (dir / "quit.txt") + "' --state-out '" +
                                        state + "' --log-times");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string text = testing_support::ReadText(state);
    // The search accepts further digits after 0.5, so a quit that lands slightly later, such as
    // 0.516, passes too, while a run that went on to 30 s fails.
    EXPECT_NE(text.find("\"realtime\": 0.5"), std::string::npos) << text;
}

}  // namespace
