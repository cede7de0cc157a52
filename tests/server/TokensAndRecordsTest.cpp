// Tokens and records through the real server: another account's token asks for a fresh
// login, tokens are revoked per account and by deleting the key file while the server runs;
// a record never moves back (a stale push is refused, two writers lose nothing), a kill during
// many players' pushes loses no acknowledged one, what no game could have made is refused, and
// the files at rest are their owner's only.
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <thread>

#include "ServerTestSupport.h"

namespace {

using namespace servertest;

std::string WithCounter(int counter, int coins) {
    Json r = Json::parse(kRecord);
    r["gamePlayCounter"] = counter;
    r["coins"] = coins;
    return r.dump();
}

TEST_P(ServerTest, TokensAreRevokedPerAccountAndWithTheKeyFile) {
    const std::string ann = Login("1001", "Facebook");
    const std::string ben = Login("2002", "Facebook");
    ASSERT_FALSE(ann.empty());
    ExpectRefusal(Pull(ann, "2002"), 401, "another account's token: log in afresh");

    const std::string command = std::string(HD_SERVER_BINARY) + " --db '" + db + "'" +
                                " --revoke-tokens Facebook:1001 >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ExpectRefusal(Pull(ann, "1001"), 401, "a revoked token, while the server runs");
    EXPECT_EQ(Pull(ben, "2002")->status, 200) << "another account keeps its token";
    const std::string fresh = Login("1001", "Facebook");
    EXPECT_EQ(Pull(fresh, "1001")->status, 200) << "a login after the revocation";

    std::filesystem::remove(keyFile);
    ExpectRefusal(Pull(ben, "2002"), 401, "the key file deleted: every token revoked");
    ExpectRefusal(Pull(fresh, "1001"), 401, "the key file deleted: every token revoked");
    EXPECT_EQ(Pull(Login("2002", "Facebook"), "2002")->status, 200) << "a new key signs";
    struct stat st {};
    ASSERT_EQ(stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_P(ServerTest, ASecondAccountOnOneDeviceSyncsAfterAFreshLogin) {
    // The device holds Ann's token; Ben signs in on it. His pull with her token answers 401,
    // the game logs in for Ben and his pull and push go through.
    const std::string ann = Login("1001", "Facebook");
    auto pull = Pull(ann, "apple.ben");
    ASSERT_TRUE(pull);
    EXPECT_EQ(Json::parse(pull->body)["statusCode"], 401);
    const std::string ben = Login("apple.ben", "Apple");
    EXPECT_EQ(Push(ben, PushBody("apple.ben", "Apple"))->status, 200);
    EXPECT_EQ(RecordOf(ben, "apple.ben")["coins"], 300);
}

TEST_P(ServerTest, ARecordNeverMovesBack) {
    const std::string token = Login("1001", "Facebook");
    ASSERT_EQ(Push(token, PushBody("1001", "Facebook", WithCounter(6, 600)))->status, 200);
    auto stale = Push(token, PushBody("1001", "Facebook", WithCounter(5, 9999)));
    ExpectRefusal(stale, 409, "a lower play counter");
    EXPECT_EQ(RecordOf(token, "1001")["coins"], 600) << "the stored record is unchanged";

    // The same race pushed twice, the second from before a purchase: the purchase stays.
    Json bought = Json::parse(WithCounter(6, 100));
    bought["carUnlockedList"] = {0, 2, 3};
    bought["tuneCarDic"] = {{"engine2", 3}};
    bought["levelInStageDic"] = {{"LEVEL_STAGE_0", 4}};
    bought["maxDistanceDic"] = {{"MAX_2_0", 900.0}};
    ASSERT_EQ(Push(token, PushBody("1001", "Facebook", bought.dump()))->status, 200);
    Json older = Json::parse(WithCounter(6, 120));
    older["maxDistanceDic"] = {{"MAX_2_0", 400.0}, {"MAX_0_1", 50.0}};
    ASSERT_EQ(Push(token, PushBody("1001", "Facebook", older.dump()))->status, 200);
    const Json stored = RecordOf(token, "1001");
    EXPECT_EQ(stored["coins"], 120) << "the latest push of the race";
    EXPECT_EQ(stored["carUnlockedList"], Json({0, 2, 3})) << "every unlocked car";
    EXPECT_EQ(stored["tuneCarDic"]["engine2"], 3) << "the higher tuning level";
    EXPECT_EQ(stored["levelInStageDic"]["LEVEL_STAGE_0"], 4);
    EXPECT_EQ(stored["maxDistanceDic"]["MAX_2_0"], 900.0) << "the better distance";
    EXPECT_EQ(stored["maxDistanceDic"]["MAX_0_1"], 50.0);
}

TEST_P(ServerTest, TwoWritersRacingOnOneRecordLoseNothing) {
    // Two devices of one player push at once, 200 races each (one the odd counters, one the
    // even ones, 10 coins a race). Whatever the order, a push older than the stored record is
    // refused, none is rewound, and the newest one is what stays: 400 races, 4,000 coins.
    const std::string token = Login("1001", "Facebook");
    std::atomic<int> errors{0}, stale{0};
    const auto writer = [&](int first) {
        httplib::Client c(server.url());
        c.set_read_timeout(10);
        for (int counter = first; counter <= 400; counter += 2) {
            auto pushed =
                c.Post("/api/players/updatePlayerData", {{"Authorization", "Bearer " + token}},
                       PushBody("1001", "Facebook", WithCounter(counter, 10 * counter)), kJson);
            if (!pushed || (pushed->status != 200 && pushed->status != 409)) ++errors;
            if (pushed && pushed->status == 409) ++stale;
        }
    };
    // A third device watches: what is stored never goes back.
    std::atomic<bool> writing{true};
    std::atomic<int> rewinds{0};
    std::thread watcher([&] {
        httplib::Client c(server.url());
        int newest = 0;
        while (writing) {
            auto pulled = c.Post("/api/players/getPlayerData",
                                 {{"Authorization", "Bearer " + token}}, "social_id=1001", kForm);
            if (!pulled || pulled->status != 200) continue;
            const Json record = Json::parse(pulled->body)["data"].value("data", Json());
            if (!record.is_object()) continue;
            const int counter = record["gamePlayCounter"];
            if (counter < newest) ++rewinds;
            newest = std::max(newest, counter);
        }
    });
    std::thread a(writer, 1), b(writer, 2);
    a.join();
    b.join();
    writing = false;
    watcher.join();
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(rewinds, 0) << "times the stored record went back";
    const Json stored = RecordOf(token, "1001");
    EXPECT_EQ(stored["gamePlayCounter"], 400);
    EXPECT_EQ(stored["coins"], 4000);
    RecordProperty("stale pushes", stale.load());
}

TEST_P(ServerTest, AKillDuringPushesFromManyPlayersLosesNoAcknowledgedOne) {
    // Eight players push at once (their writes share commits) until the server is killed.
    constexpr int kPlayers = 8;
    std::vector<std::string> ids, tokens;
    for (int p = 0; p < kPlayers; ++p) {
        ids.push_back(std::to_string(2000 + p));
        tokens.push_back(Login(ids.back(), "Facebook"));
    }
    std::array<std::atomic<int>, kPlayers> acknowledged{};
    std::atomic<int> pushes{0};
    std::vector<std::thread> players;
    for (int p = 0; p < kPlayers; ++p)
        players.emplace_back([&, p] {
            httplib::Client c(server.url());
            c.set_read_timeout(5);
            for (int counter = 1; counter <= 2000; ++counter) {
                auto res = c.Post(
                    "/api/players/updatePlayerData", {{"Authorization", "Bearer " + tokens[p]}},
                    PushBody(ids[p], "Facebook", WithCounter(counter, 10 * counter)), kJson);
                if (!res) return;  // the server is gone
                if (res->status == 200) acknowledged[p] = counter;
                ++pushes;
            }
        });
    while (pushes < 20 * kPlayers) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.Kill();
    for (auto& t : players) t.join();
    server.Start();
    ASSERT_FALSE(server.url().empty()) << server.output();
    for (int p = 0; p < kPlayers; ++p) {
        EXPECT_GT(acknowledged[p], 0);
        EXPECT_GE(RecordOf(tokens[p], ids[p])["gamePlayCounter"].get<int>(), acknowledged[p])
            << "player " << ids[p] << ": an acknowledged push is lost";
    }
}

TEST_P(ServerTest, ARecordNoGameCouldMakeIsRefused) {
    const std::string token = Login("1001", "Facebook");
    ASSERT_EQ(Push(token, PushBody("1001", "Facebook"))->status, 200);
    const std::pair<const char*, std::string> cases[] = {
        {"coins below 0", RecordWith("coins", "-1")},
        {"a play counter below 0", RecordWith("gamePlayCounter", "-1")},
        {"nitro below 0", RecordWith("nitro", "-3")},
        {"a car that does not exist", RecordWith("carUnlockedList", "[0, 99]")},
        {"a stage that does not exist", RecordWith("stageUnlockedList", "[0, 4]")},
        {"a distance of a car that does not exist",
         RecordWith("maxDistanceDic", R"({"MAX_9_0": 1})")},
        {"a distance of a stage that does not exist",
         RecordWith("maxDistanceDic", R"({"MAX_0_7": 1})")},
        {"a distance below 0", RecordWith("maxDistanceDic", R"({"MAX_0_0": -5})")},
        {"a key of no shape", RecordWith("maxDistanceDic", R"({"best": 1})")},
        {"a stage level beyond its targets",
         RecordWith("levelInStageDic", R"({"LEVEL_STAGE_0": 6})")},
        {"a stage level below 0", RecordWith("levelInStageDic", R"({"LEVEL_STAGE_1": -1})")},
        {"a level of a stage that does not exist",
         RecordWith("levelInStageDic", R"({"LEVEL_STAGE_8": 1})")},
        {"a tuning level beyond its table", RecordWith("tuneCarDic", R"({"engine0": 11})")},
        {"a tuning attribute that does not exist", RecordWith("tuneCarDic", R"({"wings0": 1})")},
        {"tuning of a car that does not exist", RecordWith("tuneCarDic", R"({"speed6": 1})")},
    };
    for (const auto& [name, record] : cases)
        ExpectRefusal(Push(token, PushBody("1001", "Facebook", record)), 400, name);
    EXPECT_EQ(RecordOf(token, "1001"), Json::parse(kRecord)) << "nothing stored was changed";
    // The tables' own edges pass: stage 2 has six targets, a car's tuning ten levels.
    Json edge = Json::parse(RecordWith("levelInStageDic", R"({"LEVEL_STAGE_2": 6})"));
    edge["tuneCarDic"] = {{"engine5", 10}, {"nitro0", 10}};
    edge["gamePlayCounter"] = 8;
    EXPECT_EQ(Push(token, PushBody("1001", "Facebook", edge.dump()))->status, 200);
}

TEST_P(ServerTest, TheFilesAtRestAreTheOwnersOnly) {
    if (!sqlite) GTEST_SKIP() << "PostgreSQL keeps its own files";
    const std::string token = Login("1001", "Facebook");
    ASSERT_EQ(Push(token, PushBody("1001", "Facebook"))->status, 200);
    for (const std::string suffix : {"", "-wal", "-shm", ".jwtkey", "-limits", "-limits-wal"}) {
        struct stat st {};
        ASSERT_EQ(stat((tmp / ("server.db" + suffix)).c_str(), &st), 0) << suffix;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "server.db" << suffix;
    }
}

}  // namespace
