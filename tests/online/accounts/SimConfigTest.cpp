// sim.json: the defaults when it is absent, one line and the defaults when it is unreadable,
// and one line naming every member that had to be ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/sim/SimConfig.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using platform::sim::SimConfig;

// Checks how sim.json becomes a SimConfig, through Load for a data folder and Parse for a text,
// with LogCapture holding the lines written meanwhile. Two kinds of trouble are kept apart: a text
// that cannot be read as a configuration is dropped whole, while a bad member in a readable one
// falls back alone. The last two tests write the file into a data folder and start the game itself
// on it, judging by its exit code and output.
TEST(SimConfigTest, AbsentGivesThePlayableDefaults) {
    testing_support::TempDir dir;
    platform::LogCapture log;
    const SimConfig config = SimConfig::Load(dir.path().string());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(config.network);
    EXPECT_EQ(config.facebook.initSeconds, 0.5);
    EXPECT_EQ(config.facebook.login, platform::sim::FacebookSimConfig::Login::success);
    // The default user has an id and a name, which is what makes a null in the file meaningful: it
    // takes the name away.
    EXPECT_TRUE(config.facebook.user.id && config.facebook.user.name);
    EXPECT_TRUE(config.apple.supported);
    EXPECT_FALSE(config.apple.credentialState);
    EXPECT_EQ(config.firebase.dependencyStatus, "Available");
    EXPECT_EQ(config.firebase.checkSeconds, 0.3);
}

TEST(SimConfigTest, AnUnreadableFileIsOneLineAndTheDefaults) {
    // One level more than the parser's limit, with the brackets balanced, so depth is the sole
    // reason to refuse it.
    std::string deep = std::string(platform::kMaxJsonDepth + 1, '[') +
                       std::string(platform::kMaxJsonDepth + 1, ']');
    // In turn: text that breaks off, valid JSON that is not an object, nesting that is too deep,
    // and bytes that are not UTF-8. The first one sets network to false before it breaks off, so
    // the check on network below would catch a parser that kept what it had read so far.
    const std::string cases[] = {"{\"network\": false,", "[1, 2]", "{\"facebook\": " + deep + "}",
                                 "\xff\xfe"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // A fresh capture for each case, so the count of one line is not mixed with the line of
        // the case before.
        platform::LogCapture log;
        const SimConfig config = SimConfig::Parse(text);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.Count("sim.json: unreadable"), 1);
        EXPECT_TRUE(config.network) << "nothing of a broken file is used";
    }
}

TEST(SimConfigTest, BadMembersKeepTheirDefaultsAndAreNamedInOneLine) {
    platform::LogCapture log;
    // Good and bad members sit side by side in the same sections: a negative duration, an unknown
    // login word, a number for the email, a word for a flag and a word for a duration must each be
    // ignored without taking their neighbours along.
    const SimConfig config = SimConfig::Parse(R"({
        "network": false,
        "facebook": {"initSeconds": -1, "login": "maybe", "graphError": true,
                     "user": {"id": "9", "name": null, "email": 5}},
        "apple": {"supported": "yes", "credentialState": "revoked", "user": {"givenName": null}},
        "firebase": {"dependencyStatus": "UnavailableMissing", "checkSeconds": "soon"},
        "ads": {"fill": 0.5}
    })");
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    for (const char* named : {"facebook.initSeconds", "facebook.login", "facebook.user.email",
                              "apple.supported", "firebase.checkSeconds"})
        EXPECT_NE(line.find(named), std::string::npos) << named << " in: " << line;
    EXPECT_FALSE(config.network);
    EXPECT_EQ(config.facebook.initSeconds, 0.5);
    EXPECT_TRUE(config.facebook.graphError);
    EXPECT_EQ(config.facebook.user.id, "9");
    // Null is a valid value here, not a bad one: it replaces the default name with nothing,
    // whereas a member of the wrong type leaves the default in place.
    EXPECT_EQ(config.facebook.user.name, std::nullopt) << "null: the Graph answer lacks it";
    EXPECT_TRUE(config.apple.supported);
    EXPECT_EQ(config.apple.credentialState,
              platform::sim::AppleSimConfig::CredentialAnswer::revoked);
    EXPECT_EQ(config.apple.user.givenName, std::nullopt);
    EXPECT_EQ(config.apple.user.familyName, std::nullopt) << "left out: not delivered";
    EXPECT_EQ(config.firebase.dependencyStatus, "UnavailableMissing");
    // A section that SimConfig has no fields for is kept as raw JSON under its own name.
    EXPECT_EQ(config.others["ads"]["fill"], 0.5) << "kept for the simulated service that reads it";
}

TEST(SimConfigTest, TheGameStartsWithABrokenSimJson) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir / "d");
    testing_support::WriteText(dir / "d/sim.json", "{not json");
    // One simulated second is enough for the default initialisation of 0.5 s to finish and print
    // the graph-api line looked for below.
    const auto run =
        testing_support::RunGame("--headless --until 1 --data-dir '" + (dir / "d") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("sim.json: unreadable"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("We are currently using Facebook graph-api version"),
              std::string::npos)
        << "the defaults apply\n"
        << run.output;
}

TEST(SimConfigTest, ANetworkSwitchedOffIsWhatTheWholeDeviceReports) {
    // The run with a network proves that the line does appear within two seconds; without it, its
    // absence in the other run would prove nothing.
    for (const bool network : {true, false}) {
        SCOPED_TRACE(network);
        testing_support::TempDir dir;
        std::filesystem::create_directories(dir / "d");
        testing_support::WriteText(
            dir / "d/sim.json", std::string("{\"network\": ") + (network ? "true" : "false") + "}");
        const auto run =
            testing_support::RunGame("--headless --until 2 --data-dir '" + (dir / "d") + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Without a network the Facebook platform is not initialised at start.
        EXPECT_EQ(run.output.find("graph-api version") != std::string::npos, network) << run.output;
    }
}

}  // namespace
