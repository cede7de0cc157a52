// A new best goes to the real game server's boards: the game run headless sends its replay
// from the outbox to hilldash-server on loopback (with its real run checkers), at once when
// it can, at the next start with a network when it was offline, and only once.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "replay/ReplayStore.h"
#include "support/RunGame.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using testing_support::RunGame;
using testing_support::ServerProcess;
using testing_support::TempDir;
using testing_support::WriteText;

size_t Count(const std::string& output, const std::string& text) {
    size_t n = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
        ++n;
    return n;
}

class RunSubmitTest : public ::testing::Test {
  protected:
    TempDir dir;
    ServerProcess server{dir / "server.db"};
    const std::string data = dir / "device";

    // Starts the game logged in with the simulated Facebook, so the loading scene's pull logs
    // in and keeps the server's token.
    void LogIn() {
        std::filesystem::create_directories(data);
        WriteText(data + "/sim.json",
                  R"({"facebook": {"loggedIn": true, "user": {"id": "91", "name": "Ann",
                      "email": "ann@example.com"}}})");
        WriteText(dir / "login.txt",
                  "0 settext user-id 91\n0 settext user-name Ann\n"
                  "0 settext user-email ann@example.com\n30 quit\n");
        const auto run = Game("--script '" + (dir / "login.txt") + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_NE(run.output.find("Pulling data"), std::string::npos) << run.output;
        ASSERT_EQ(run.output.find("user not yet login"), std::string::npos) << run.output;
    }
    // One race of the bot on stage 1 (a new best on a fresh device).
    testing_support::GameRun Race(const std::string& more = "") {
        return Game("--bot --scene Level1 --until 400 " + more);
    }
    testing_support::GameRun Game(const std::string& args) {
        return RunGame("--headless --data-dir '" + data + "' --server '" + server.url() + "' " +
                       args);
    }
    size_t Waiting() const {
        const std::string outbox = replay::RunOutboxDir(data);
        if (!std::filesystem::exists(outbox)) return 0;
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(outbox))
            n += entry.path().extension() == ".replay";
        return n;
    }
    float BestDistance() const {
        const auto best = replay::ReadReplayFile(replay::BestRunPath(data, 0, 1), nullptr);
        return best ? best->outcome.distance : -1;
    }
    Json Board() {
        httplib::Client c(server.url());
        c.set_read_timeout(10);
        auto res = c.Get("/api/leaderboards/1");
        if (!res || res->status != 200) return Json();
        return Json::parse(res->body, nullptr, false);
    }
};

TEST_F(RunSubmitTest, ALoggedInPlayersNewBestIsOnTheBoardWithItsDistanceAndSentOnce) {
    ASSERT_FALSE(server.url().empty()) << server.output();
    LogIn();
    const auto race = Race();
    ASSERT_EQ(race.exitCode, 0) << race.output;
    ASSERT_EQ(Count(race.output, "RunSender: sent run-"), 1u) << race.output;
    EXPECT_NE(race.output.find("m verified, rank 1"), std::string::npos) << race.output;
    EXPECT_EQ(Waiting(), 0u);

    const Json board = Board();
    ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
    EXPECT_EQ(board["entries"][0]["name"], "Ann");
    EXPECT_FLOAT_EQ(board["entries"][0]["distance"].get<float>(), BestDistance());

    // The next start has nothing left to send, and the board is as it was.
    const auto again = Game("--until 20");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("RunSender:"), std::string::npos) << again.output;
    EXPECT_EQ(Board()["entries"].size(), 1u);

    // A file the server refuses for good leaves the outbox and changes no board.
    WriteText(replay::RunOutboxPath(data, 0x0badf00d), "not a run of this game");
    const auto refused = Game("--until 20");
    ASSERT_EQ(refused.exitCode, 0) << refused.output;
    EXPECT_NE(refused.output.find("RunSender: refused run-0badf00d.replay (422)"),
              std::string::npos)
        << refused.output;
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(Board()["entries"].size(), 1u);
}

TEST_F(RunSubmitTest, AnOfflineBestWaitsInTheOutboxAndIsSentAtTheNextStartWithANetwork) {
    ASSERT_FALSE(server.url().empty()) << server.output();
    LogIn();
    const auto offline = Race("--offline");
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    EXPECT_NE(offline.output.find("RunSender: 1 run(s) wait in the outbox for a network"),
              std::string::npos)
        << offline.output;
    EXPECT_EQ(Waiting(), 1u);
    EXPECT_EQ(Board()["entries"].size(), 0u);

    // The server is down at the next start: the run stays.
    server.Stop();
    const auto unreachable =
        RunGame("--headless --data-dir '" + data + "' --server 'http://127.0.0.1:9' --until 20");
    ASSERT_EQ(unreachable.exitCode, 0) << unreachable.output;
    EXPECT_NE(unreachable.output.find("RunSender: kept run-"), std::string::npos)
        << unreachable.output;
    EXPECT_EQ(Waiting(), 1u);

    server.Start();
    ASSERT_FALSE(server.url().empty()) << server.output();
    const auto next = Game("--until 20");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(Count(next.output, "RunSender: sent run-"), 1u) << next.output;
    EXPECT_EQ(Waiting(), 0u);
    const Json board = Board();
    ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
    EXPECT_FLOAT_EQ(board["entries"][0]["distance"].get<float>(), BestDistance());
}

}  // namespace
