// A player who logged in with Facebook on another device starts the game on a fresh one: the
// loading scene pulls that player's record from the real game server and the home screen opens
// on it. Through the binary, against hilldash-server on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "online/OnlineTestSupport.h"
#include "support/RunGame.h"

namespace {

using testing_support::ReadText;
using testing_support::RunGame;
using testing_support::ServerProcess;
using testing_support::TempDir;
using testing_support::TimesOf;
using testing_support::WriteText;

const SocialAccount kPlayer{"77", "Ann", "ann@example.com", "Facebook"};

// What the other device pushed: more games played than the fresh install, 500 coins, car 2.
void SeedServer(const TempDir& dir, const ServerProcess& server) {
    onlinetest::Device other(dir / "other-device", server.url());
    ASSERT_EQ(other.Push(kPlayer, onlinetest::Record(40, 500, 2)), true);
}

// A fresh data folder whose Facebook session was kept and whose stored identity is the
// player's (what an earlier login leaves behind).
std::string FreshLoggedInDevice(const TempDir& dir) {
    const std::string data = dir / "fresh";
    std::filesystem::create_directories(data);
    WriteText(data + "/sim.json",
              R"({"facebook": {"loggedIn": true, "user": {"id": "77", "name": "Ann",
                  "email": "ann@example.com"}}})");
    return data;
}

TEST(AccountScenario, AFreshStartPullsTheLoggedInPlayersRecordBeforeHome) {
    TempDir dir;
    ServerProcess server(dir / "server.db");
    ASSERT_FALSE(server.url().empty()) << server.output();
    SeedServer(dir, server);

    const std::string data = FreshLoggedInDevice(dir);
    const std::string script = dir / "script.txt";
    WriteText(script,
              "0 settext user-id 77\n"
              "0 settext user-name Ann\n"
              "0 settext user-email ann@example.com\n"
              // The pull starts a second in; a headless frame waits for the server's answer
              // only a moment, so a loaded machine may take a few simulated seconds more.
              "30 quit\n");
    const std::string stateFile = dir / "state.json";
    const auto run =
        RunGame("--headless --log-times --data-dir '" + data + "' --server '" + server.url() +
                "' --script '" + script + "' --state-out '" + stateFile + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    ASSERT_EQ(TimesOf(run.output, "Result : Take server data").size(), 1u) << run.output;
    const size_t pulled = run.output.find("Result : Take server data");
    const size_t home = run.output.find("LogScreen: Home_CarSelect");
    ASSERT_NE(home, std::string::npos) << run.output;
    EXPECT_LT(pulled, home) << "Home opens after the pull\n" << run.output;
    EXPECT_EQ(TimesOf(run.output, "PUSHING STATUS").size(), 0u)
        << "the server's copy won: nothing to push back\n"
        << run.output;

    const auto state = nlohmann::json::parse(ReadText(stateFile), nullptr, false);
    ASSERT_TRUE(state.is_object()) << run.output;
    EXPECT_EQ(state["scene"], "Home");
    const auto& settings = state["settings"];
    EXPECT_EQ(settings["ORV_COIN"], 500) << settings.dump();
    EXPECT_EQ(settings["GAME_PLAY_COUNTER"], 40) << settings.dump();
}

}  // namespace
