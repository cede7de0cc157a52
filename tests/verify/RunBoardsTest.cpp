// Runs sent to the real hilldash-server on loopback, checked by its real verifier workers, and
// the boards they make, on SQLite and on PostgreSQL (also two server processes on one
// database).
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "RecordedRun.h"
#include "server/ServerTestSupport.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using testing_support::Forged;
using testing_support::RecordedRun;
using testing_support::ServerProcess;
using testing_support::TempDir;

// The content type under which the server takes a run's raw bytes; the same bytes sent as
// application/json are answered with 415.
constexpr const char* kReplay = "application/octet-stream";

// Each test gets its own folder, store and server process. The order of the members matters: tmp
// comes first because the store and the token key are set up with it, and it goes last, so the
// server is killed before its folder is removed.
class RunBoardsTest : public ::testing::TestWithParam<servertest::Backend> {
  protected:
    TempDir tmp;
    std::string db = servertest::FreshStore(GetParam(), tmp);
    // The key file has a known path so that a second process given the same one accepts the tokens
    // this server issues.
    ServerProcess server{db, {"--verifiers", "2", "--token-key", tmp / "token.key"}};

    // Makes a new client for each call, so sends from two threads share none. Without an argument
    // it talks to the fixture's own server. The read time-out is long because a posted run is
    // answered only with its verdict.
    httplib::Client Client(const ServerProcess* to = nullptr) {
        httplib::Client c((to ? *to : server).url());
        c.set_connection_timeout(2);
        c.set_read_timeout(20);
        return c;
    }
    // Returns the player's token, or "" when there was no answer or it was not 200; tests assert
    // on that before they use it.
    std::string Login(const std::string& id, const std::string& name) {
        auto res = Client().Post("/api/players/login", servertest::LoginForm(id, "Facebook", name),
                                 servertest::kForm);
        if (!res || res->status != 200) return "";
        return Json::parse(res->body)["jwt"].get<std::string>();
    }
    // Hands back the raw result, so a test can look at the status of a refusal as well as of a
    // success.
    httplib::Result Submit(const std::string& token, const std::string& bytes,
                           const char* type = kReplay, const ServerProcess* to = nullptr) {
        return Client(to).Post("/api/runs", {{"Authorization", "Bearer " + token}}, bytes, type);
    }
    // The query starts with the stage number, as in "0?car=1". An empty token sends no
    // Authorization header at all. No answer, or one other than 200, becomes a null Json, which
    // the tests use to recognise a query the server turned down.
    Json Board(const std::string& query, const std::string& token = "",
               const ServerProcess* to = nullptr) {
        httplib::Headers headers;
        if (!token.empty()) headers.insert({"Authorization", "Bearer " + token});
        auto res = Client(to).Get("/api/leaderboards/" + query, headers);
        if (!res || res->status != 200) return Json();
        return Json::parse(res->body);
    }
};

INSTANTIATE_TEST_SUITE_P(Backends, RunBoardsTest,
                         ::testing::Values(servertest::Backend::sqlite,
                                           servertest::Backend::postgresql),
                         servertest::BackendName);

// Follows one genuine run of car 0 on stage 0: sent, sent again, looked up on the boards and
// downloaded.
TEST_P(RunBoardsTest, AVerifiedRunIsOnEveryBoardOfItsStageOnceWithItsReplay) {
    ASSERT_FALSE(server.url().empty()) << server.output();
    const std::string token = Login("2001", "Ann");
    ASSERT_FALSE(token.empty());
    const std::string bytes = replay::Encode(RecordedRun());
    auto sent = Submit(token, bytes);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 200) << sent->body;
    const Json answer = Json::parse(sent->body);
    EXPECT_TRUE(answer["verified"].get<bool>());
    EXPECT_TRUE(answer["stored"].get<bool>());
    EXPECT_FLOAT_EQ(answer["distance"].get<float>(), RecordedRun().outcome.distance);
    EXPECT_EQ(answer["rank"], 1);
    EXPECT_FLOAT_EQ(answer["best"]["distance"].get<float>(), RecordedRun().outcome.distance);
    const long long runId = answer["runId"].get<long long>();

    // A repeat is a success and not an error: it answers 200 with stored false and the id given
    // the first time.
    auto again = Submit(token, bytes);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->status, 200) << again->body;
    EXPECT_FALSE(Json::parse(again->body)["stored"].get<bool>());
    EXPECT_EQ(Json::parse(again->body)["runId"], runId);

    for (const char* query : {"0", "0?period=all", "0?period=week", "0?period=day", "0?car=0"}) {
        const Json board = Board(query, token);
        // This has to be an ASSERT, since entries[0] is read next and indexing an empty array
        // through a const Json is undefined.
        ASSERT_EQ(board["entries"].size(), 1u) << query << ": the run twice is stored once";
        const Json& first = board["entries"][0];
        EXPECT_EQ(first["rank"], 1) << query;
        EXPECT_EQ(first["name"], "Ann") << query;
        EXPECT_FLOAT_EQ(first["distance"].get<float>(), RecordedRun().outcome.distance) << query;
        EXPECT_EQ(first["car"], 0) << query;
        EXPECT_EQ(first["runId"], runId) << query;
        // The player is alone on the board and first, which counts as percentile 100.
        EXPECT_EQ(board["you"]["percentile"], 100.0) << query;
    }
    // The filters must also leave runs out: this one belongs to neither car 1 nor stage 1.
    EXPECT_TRUE(Board("0?car=1")["entries"].empty());
    EXPECT_TRUE(Board("1")["entries"].empty());
    const Json around = Board("0?around=me", token);
    ASSERT_EQ(around["around"].size(), 1u);
    EXPECT_EQ(around["around"][0]["runId"], runId);

    // The replay is fetched without a token and must come back byte for byte as it was sent.
    auto file = Client().Get("/api/runs/" + std::to_string(runId) + "/replay");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, bytes);
    EXPECT_EQ(Client().Get("/api/runs/999/replay")->status, 404);
}

// Forged seals every changed run with a correct checksum, so each refusal comes from what the run
// claims and not from a damaged file.
TEST_P(RunBoardsTest, AForgedRunIsRefusedWithItsReasonAndChangesNoBoard) {
    const std::string token = Login("2002", "Bo");
    ASSERT_FALSE(token.empty()) << server.output();
    using Run = replay::Replay;
    const std::pair<std::string, std::string> cases[] = {
        {Forged([](Run& r) { r.outcome.distance += 100; }), "does not reproduce"},
        {Forged([](Run& r) { r.setup.car = 99; }), "names car 99"},
        {Forged([](Run& r) { r.setup.tuning[3] = 40; }), "holds speed level 40"},
        {Forged([](Run& r) {
             // Adds a drive entry but leaves outcome.endStep alone, so the inputs no longer match
             // the claimed length.
             r.drive.push_back({30, 1.0f});
         }),
         "its drive does not add up"},
        {Forged([](Run& r) { r.setup.gameVersion = "9.9.9"; }), "recorded by game version 9.9.9"},
    };
    for (const auto& [bytes, reason] : cases) {
        auto res = Submit(token, bytes);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 422) << reason;
        const Json refusal = Json::parse(res->body);
        EXPECT_EQ(refusal["statusCode"], 422);
        // rfind from position 0 can match only at the start, so a result of 0 means the message
        // begins with reason: "names car 99" also accepts "names car 99, which this game does not
        // have".
        EXPECT_EQ(refusal["message"].get<std::string>().rfind(reason, 0), 0u) << refusal.dump();
    }
    for (const char* query : {"0", "0?car=0", "0?period=week", "0?car=99"})
        EXPECT_TRUE(Board(query)["entries"].empty()) << query;
    EXPECT_TRUE(Board("0", token)["you"].is_null());
}

TEST_P(RunBoardsTest, ARunNeedsATokenItsTypeAndItsOwnInputs) {
    const std::string bytes = replay::Encode(RecordedRun());
    EXPECT_EQ(Submit("nonsense", bytes)->status, 401);
    // Posted without Submit, which would add an Authorization header even for an empty token.
    EXPECT_EQ(Client().Post("/api/runs", bytes, kReplay)->status, 401);
    const std::string ann = Login("2003", "Ann");
    EXPECT_EQ(Submit(ann, bytes, "application/json")->status, 415);
    // The refused query gives a null Json, and looking up a key in a non-const null yields null
    // again; a served board would hold an array here.
    EXPECT_EQ(Board("0?around=me")["entries"], nullptr) << "around=me needs a token";
    ASSERT_EQ(Submit(ann, bytes)->status, 200);
    // Someone else's run fetched from the board and sent with another coin balance.
    const std::string copy = Forged([](replay::Replay& r) { r.setup.coins += 1000; });
    // The changed coin balance makes the bytes differ from Ann's, yet the run is recognised as
    // hers and answered with 409, not stored as a second entry.
    EXPECT_EQ(Submit(Login("2004", "Cy"), copy)->status, 409);
    EXPECT_EQ(Board("0")["entries"].size(), 1u);
    EXPECT_EQ(Board("0?period=month").is_null(), true);
    EXPECT_EQ(Board("0?car=x").is_null(), true);
}

// A second process on the same database serves the same boards, and the same run sent to
// both at once is stored once.
class RunBoardsProcessesTest : public RunBoardsTest {};
// A derived fixture does not inherit the instantiation of its base, so it needs its own; the tests
// of RunBoardsTest are not run again by it.
INSTANTIATE_TEST_SUITE_P(Backends, RunBoardsProcessesTest,
                         ::testing::Values(servertest::Backend::postgresql),
                         servertest::BackendName);

TEST_P(RunBoardsProcessesTest, TwoProcessesOnOneDatabaseServeOneBoard) {
    ServerProcess other(db, {"--verifiers", "2", "--token-key", tmp / "token.key"});
    ASSERT_FALSE(other.url().empty()) << other.output();
    const std::string token = Login("2006", "Ann");
    const std::string bytes = replay::Encode(RecordedRun());
    // launch::async puts each send on its own thread at once. With the default policy a send could
    // wait until get(), and the two might never overlap.
    auto here = std::async(std::launch::async, [&] { return Submit(token, bytes); });
    auto there =
        std::async(std::launch::async, [&] { return Submit(token, bytes, kReplay, &other); });
    const auto first = here.get();
    const auto second = there.get();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->status, 200) << first->body;
    ASSERT_EQ(second->status, 200) << second->body;
    const Json a = Json::parse(first->body), b = Json::parse(second->body);
    // Which process wins the race is open, so the test only asks that the two flags differ.
    EXPECT_NE(a["stored"], b["stored"]) << "one of them stored it, the other found it stored";
    EXPECT_EQ(a["runId"], b["runId"]);
    for (const ServerProcess* to : {&server, &other}) {
        const Json board = Board("0?around=me", token, to);
        ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
        EXPECT_EQ(board["entries"][0]["runId"], a["runId"]);
        EXPECT_EQ(board["you"]["rank"], 1);
    }
    // dump() turns the numeric id into the text for the path. The second process must serve the
    // replay whichever of the two stored it.
    EXPECT_EQ(Client(&other).Get("/api/runs/" + a["runId"].dump() + "/replay")->body, bytes);
}

TEST(RunBoardsFaults, AVerifierThatCrashesLeavesTheServerServing) {
    TempDir tmp;
    // A checker that aborts on every run of car 1.
    const std::string wrapper = tmp / "crashing-verify";
    // The script passes the server's own arguments on through "$@", and exec replaces the shell,
    // so the process the server started is the checker itself. The temporary stream closes the
    // file at the end of the statement, before it is made executable and run.
    std::ofstream(wrapper) << "#!/bin/sh\nexec '" << HD_VERIFY_BINARY
                           << "' --abort-on-car 1 \"$@\"\n";
    chmod(wrapper.c_str(), 0700);
    // With a single verifier, the genuine run after each crash can only be checked by a
    // replacement.
    ServerProcess crashing(tmp / "crashing.db", {"--verifier", wrapper, "--verifiers", "1"});
    ASSERT_FALSE(crashing.url().empty()) << crashing.output();
    httplib::Client c(crashing.url());
    c.set_read_timeout(20);
    auto login = c.Post("/api/players/login", servertest::LoginForm("2005", "Facebook", "Di"),
                        servertest::kForm);
    ASSERT_TRUE(login);
    const httplib::Headers auth = {
        {"Authorization", "Bearer " + Json::parse(login->body)["jwt"].get<std::string>()}};
    const std::string car1 = Forged([](replay::Replay& r) { r.setup.car = 1; });
    // The second round shows that a replacement may crash and be replaced too. The genuine run is
    // already stored by then and still gets 200.
    for (int i = 0; i < 2; ++i) {
        auto crashed = c.Post("/api/runs", auth, car1, kReplay);
        ASSERT_TRUE(crashed);
        EXPECT_EQ(crashed->status, 422);
        EXPECT_EQ(Json::parse(crashed->body)["message"], "the run checker stopped on this run");
        auto genuine = c.Post("/api/runs", auth, replay::Encode(RecordedRun()), kReplay);
        ASSERT_TRUE(genuine);
        EXPECT_EQ(genuine->status, 200) << genuine->body;
    }
    EXPECT_EQ(c.Get("/api/getAdConfig")->status, 200);
}

}  // namespace
