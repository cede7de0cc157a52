// The data folder as the game meets it: folders it cannot use, a second copy of the game on
// the same folder, stored texts that are not UTF-8. The game says what is wrong and exits;
// it never crashes and never writes over what is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/settings.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

TEST(DataFolderTest, AFolderThatCannotBeCheckedGivesAMessageNamingItAndExitOne) {
    TempDir dir;
    std::filesystem::create_symlink(dir / "loop-a", dir / "loop-b");
    std::filesystem::create_symlink(dir / "loop-b", dir / "loop-a");
    testing_support::WriteText(dir / "a-file", "x");
    const std::string folders[] = {
        dir / std::string(300, 'n'),  // a name longer than the file system allows
        dir / "loop-a/data",          // a loop of symbolic links
        dir / "a-file",               // a file where the folder should be
        dir / "a-file/data",
    };
    for (const std::string& folder : folders) {
        auto run = RunGame("--headless --until 1 --data-dir " + Quoted(folder));
        EXPECT_EQ(run.exitCode, 1) << folder << "\n" << run.output;
        EXPECT_NE(run.output.find("hilldash: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(folder), std::string::npos) << "the message names the folder";
    }
}

TEST(DataFolderTest, ASecondCopyOnTheSameFolderStopsAndTheFirstKeepsItsProgress) {
    TempDir dir;
    const std::string data = dir / "data";
    std::filesystem::create_directory(data);
    // The first copy: this test holds the store the way a running game does.
    platform::Settings first(data + "/settings.sqlite");
    first.SetInt("ORV_COIN", 4321);
    testing_support::WriteText(dir / "spend.txt", "0 setint ORV_COIN 0\n");
    auto second = RunGame("--headless --until 1 --data-dir " + Quoted(data) + " --script " +
                          Quoted(dir / "spend.txt"));
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("another copy of the game is using the data folder " + data),
              std::string::npos)
        << second.output;
    EXPECT_EQ(first.GetInt("ORV_COIN"), 4321);
    first.SetInt("ORV_COIN", 4400);  // the first copy goes on storing
    EXPECT_EQ(first.GetInt("ORV_COIN"), 4400);
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
}

TEST(DataFolderTest, StoredTextsThatAreNotUtf8StillGiveAJsonStateFile) {
    TempDir dir;
    const std::string data = dir / "data";
    std::filesystem::create_directory(data);
    {
        platform::Settings s(data + "/settings.sqlite");
        s.SetString("user-name", "\xC3\x28 Ann");
        s.SetInt("key\xFF", 3);
    }
    for (int run = 0; run < 2; ++run) {  // and the next run on that folder too
        const std::string state = dir / "state.json";
        auto game = RunGame("--headless --until 0.5 --data-dir " + Quoted(data) + " --state-out " +
                            Quoted(state));
        ASSERT_EQ(game.exitCode, 0) << game.output;
        const auto json = nlohmann::json::parse(testing_support::ReadText(state), nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << testing_support::ReadText(state);
        EXPECT_EQ(json["settings"]["user-name"], "\xEF\xBF\xBD( Ann");
        EXPECT_EQ(json["settings"]["key\xEF\xBF\xBD"], 3);
    }
}

TEST(DataFolderTest, ASceneCommandAfterAPauseStartsTheSceneRunning) {
    TempDir dir;
    testing_support::WriteText(dir / "pause.txt",
                               "1 key escape\n"  // "Paused" stops the clock
                               "2 scene Level0\n");
    const std::string state = dir / "state.json";
    auto run = RunGame("--headless --scene Level0 --until 4 --data-dir " + Quoted(dir / "d") +
                       " --script " + Quoted(dir / "pause.txt") + " --state-out " + Quoted(state));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto json = nlohmann::json::parse(testing_support::ReadText(state));
    EXPECT_EQ(json["timeScale"], 1.0);
    EXPECT_EQ(json["stack"], nlohmann::json::array({"GameManager"}));
}

}  // namespace
