// The rating screen through the game itself: the fifth home visit, taps and typing from a
// script, and what leaves the game (mail links and the store page) in the debug log.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "MailLink.h"
#include "engagement/EngagementSettings.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// Opened takes the log as separate lines, while RunGame returns one string. getline drops the line
// breaks and keeps a last line that has none; empty output gives an empty list.
std::vector<std::string> Lines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// With a network "Home" comes up about a second in: the start waits, polling once a second, for
// the Facebook platform to finish initialising. The scripts tap from 2 s on.
testing_support::GameRun Play(const TempDir& dir, const std::string& script,
                              const std::string& extra = "") {
    // Script, saved data and final state all go into the caller's directory, so a new TempDir
    // means a run without earlier settings. The paths are quoted to stay single arguments even
    // with spaces in them.
    testing_support::WriteText(dir / "rate.txt", script);
    return RunGame("--headless " + extra + " --data-dir '" + (dir / "d") + "' --script '" +
                   (dir / "rate.txt") + "' --state-out '" + (dir / "s.json") + "'");
}

TEST(RatingScenarioTest, ARatingAFeedbackAndAShareTypedAndTappedFromAScript) {
    TempDir dir;
    // Each script line starts with its time in seconds. The count is set at 0, before the home
    // scene comes up, so the first visit is already the fifth. The gaps between the taps give the
    // dialogs time to open.
    const auto run = Play(dir,
                          "0 setint ORV_RATE_LOG_COUNT 4\n"
                          "2 tap Star2\n"
                          "3 type InputRateFeedback Too hard on stage 3\n"
                          "3.5 tap BtnSendRating\n"
                          "4 tap BtnOpenFeedback\n"
                          "5 type InputMailFeedback Hello + thanks\n"
                          "5.5 tap BtnSendFeedback\n"
                          "6 tap BtnShareMail\n"
                          "7 tap BtnCloseRate\n"
                          "8 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<engagementtest::MailLink> mails;
    // Opened may also return web pages. ParseMail gives nothing for those, so exactly three mails
    // have to remain.
    for (const auto& link : engagementtest::Opened(Lines(run.output)))
        if (auto mail = engagementtest::ParseMail(link)) mails.push_back(*mail);
    ASSERT_EQ(mails.size(), 3u) << run.output;
    EXPECT_EQ(mails[0].subject, "Feedback on Hill Dash (2/5)");
    EXPECT_EQ(mails[0].body.rfind("\nToo hard on stage 3\n\n\nBuild Version : 1.0.3 \n", 0), 0u)
        << mails[0].body;
    EXPECT_EQ(mails[1].body.rfind("\nHello + thanks\n\nToo hard on stage 3\n", 0), 0u)
        << mails[1].body;
    // Checked in the raw link, because the encoding is no longer visible in the parsed body. A
    // bare plus sign can be read as a space by a mail program, so it must be sent as %2B and the
    // space as %20.
    EXPECT_NE(mails[1].raw.find("Hello%20%2B%20thanks"), std::string::npos) << mails[1].raw;
    EXPECT_EQ(mails[2].to, "");
    EXPECT_NE(mails[2].body.find(engagement_settings::RATE_URL), std::string::npos);

    const auto state = nlohmann::json::parse(testing_support::ReadText(dir / "s.json"));
    EXPECT_EQ(state["stack"], nlohmann::json::array({"HomeScreen"})) << "closed by its button";
    // Asking set the count from 4 back to 0. The ready key must be missing altogether, since this
    // script never goes to the store.
    EXPECT_EQ(state["settings"]["ORV_RATE_LOG_COUNT"], 0);
    EXPECT_FALSE(state["settings"].contains("ORV_RATE_READY"));
}

TEST(RatingScenarioTest, FiveStarsOpenTheStorePageOnlyWithANetwork) {
    const std::string script =
        "0 setint ORV_RATE_LOG_COUNT 4\n2 tap Star5\n3 tap BtnRateStore\n4 quit\n";
    // The same script runs twice, and just the flag differs. Offline gives a dialog, no mark and
    // two screens on the stack; with a network the page opens, the mark is 1 and the home screen
    // is alone.
    for (bool offline : {true, false}) {
        TempDir dir;
        const auto run = Play(dir, script, offline ? "--offline" : "");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto state = nlohmann::json::parse(testing_support::ReadText(dir / "s.json"));
        const bool opened = run.output.find(std::string("Device: open ") +
                                            engagement_settings::RATE_URL) != std::string::npos;
        EXPECT_EQ(opened, !offline) << run.output;
        EXPECT_EQ(run.output.find("Device: dialog ") != std::string::npos, offline) << run.output;
        // value falls back to 0 when the key is missing, so the offline run passes whether or not
        // the setting was written.
        EXPECT_EQ(state["settings"].value("ORV_RATE_READY", 0), offline ? 0 : 1);
        EXPECT_EQ(state["stack"].size(), offline ? 2u : 1u);
    }
}

TEST(RatingScenarioTest, AMalformedTypeLineIsRefusedBeforeAnythingRuns) {
    // No field, no text, and nothing but spaces for a text are all refused. The missing data
    // directory shows that the script is checked before the game starts to save.
    for (const char* line :
         {"1 type\n", "1 type InputRateFeedback\n", "1 type InputRateFeedback   \n"}) {
        TempDir dir;
        const auto run = Play(dir, line);
        EXPECT_EQ(run.exitCode, 2) << line << run.output;
        EXPECT_NE(run.output.find("type needs"), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(dir / "d")) << "nothing written";
    }
    // Whether a field exists is known only once the game runs, so an unknown name is reported in
    // the output and the script goes on to its quit line with exit code 0.
    TempDir dir;
    const auto run = Play(dir, "1 type NoSuchField hello\n2 quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no active text field named NoSuchField"), std::string::npos)
        << run.output;
}

}  // namespace
