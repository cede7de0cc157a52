// hilldash-server as a game meets it: the real binary on a free loopback port, spoken to over
// HTTP. Every endpoint, bad input, accounts kept apart, records that survive a kill -9.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "TokenSigner.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using testing_support::ServerProcess;
using testing_support::TempDir;

// Logins and pulls are sent as forms, and pushes as JSON.
constexpr const char* kForm = "application/x-www-form-urlencoded";
constexpr const char* kJson = "application/json";

// A complete record that the server accepts. Tests make variants by searching for the exact text
// of its coins and gamePlayCounter entries, so their spelling, spacing and values must stay as
// they are. If the text were not found, std::string::replace would throw.
const std::string kRecord =
    R"({"carUnlockedList":[0,2],"stageUnlockedList":[0],"maxDistanceDic":{"MAX_2_0":312.5},)"
    R"("levelInStageDic":{"LEVEL_STAGE_0":2},"tuneCarDic":{"engine2":1},)"
    R"("gamePlayCounter":7,"coins":300,"nitro":1})";

// Builds a login form in which the id appears twice, at the end of the identifier and as the
// password. Id 1001 with the default name gives identifier=Ann-1001 and password=1001. For methods
// other than Apple, appleId is the text null. Name and id are inserted without escaping, so they
// must be plain characters.
std::string LoginForm(const std::string& id, const std::string& method,
                      const std::string& name = "Ann") {
    return "identifier=" + name + "-" + id + "&name=" + name + "&email=ann%40x.com&password=" + id +
           "&signinMethod=" + method + "&appleId=" + (method == "Apple" ? id : "null") +
           "&contact=ann%40x.com";
}

// The record is spliced in as raw JSON, not as a quoted string, so a test can pass a malformed or
// incomplete one.
std::string PushBody(const std::string& id, const std::string& method,
                     const std::string& record = kRecord) {
    return R"({"data":)" + record + R"(,"social_id":")" + id +
           R"(","email":"ann@x.com","name":"Ann","signinMethod":")" + method +
           R"(","contact":"ann@x.com"})";
}

class ServerTest : public ::testing::Test {
  protected:
    // Declared before the server, so it is destroyed after it and the database directory outlives
    // the process that uses it.
    TempDir tmp;
    ServerProcess server{tmp / "server.db"};

    // Makes a new client for each request and asks for the URL again, so calls after a restart go
    // to the current address. The short timeouts turn a hanging server into a failed test.
    httplib::Client Client() {
        httplib::Client c(server.url());
        c.set_connection_timeout(2);
        c.set_read_timeout(3);
        return c;
    }
    // Returns the token, or an empty string when there is no answer or the status is not 200. The
    // first login also creates the account.
    std::string Login(const std::string& id, const std::string& method) {
        auto res = Client().Post("/api/players/login", LoginForm(id, method), kForm);
        if (!res || res->status != 200) return "";
        return Json::parse(res->body)["jwt"].get<std::string>();
    }
    httplib::Result Pull(const std::string& token, const std::string& id) {
        return Client().Post("/api/players/getPlayerData", {{"Authorization", "Bearer " + token}},
                             "social_id=" + id + "&email=&name=", kForm);
    }
    httplib::Result Push(const std::string& token, const std::string& body) {
        return Client().Post(
            "/api/players/updatePlayerData",
            {{"Authorization", "Bearer " + token}, {"Cookie", "Mwa xpjrlyb vpvmrs"}}, body, kJson);
    }
    // The stored record of the account, or null.
    Json RecordOf(const std::string& token, const std::string& id) {
        // A refused pull and an account without a record both come back as null, so a test that
        // expects null should know that its token works.
        auto res = Pull(token, id);
        if (!res || res->status != 200) return Json();
        // The answer nests two data fields: the outer one is the player, the inner one the record.
        // A player who has never pushed lacks the inner one.
        const Json player = Json::parse(res->body)["data"];
        return player.contains("data") ? player["data"] : Json();
    }
};

TEST_F(ServerTest, EveryEndpointAnswersWhatTheGameReads) {
    // An empty URL means the server did not come up. Its output is printed, and the test stops
    // before any request.
    ASSERT_FALSE(server.url().empty()) << server.output();
    auto login = Client().Post("/api/players/login", LoginForm("1001", "Facebook"), kForm);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    const Json answer = Json::parse(login->body);
    const std::string token = answer["jwt"];
    // A JWT has three parts, header, payload and signature, joined by two dots.
    EXPECT_EQ(std::count(token.begin(), token.end(), '.'), 2) << "a JWT";
    EXPECT_EQ(answer["user"]["name"], "Ann");
    EXPECT_EQ(answer["user"]["email"], "ann@x.com");
    EXPECT_EQ(answer["user"]["signinMethod"], "Facebook");
    EXPECT_EQ(answer["user"]["username"], "Ann-1001");

    auto fresh = Pull(token, "1001");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->status, 200);
    const Json player = Json::parse(fresh->body)["data"];
    EXPECT_FALSE(player.contains("data")) << "a new account has no record yet";
    EXPECT_EQ(player["social_id"], "1001");
    EXPECT_EQ(player["signinMethod"], "Facebook");

    auto pushed = Push(token, PushBody("1001", "Facebook"));
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->status, 200);
    // Parsed documents are compared, so key order and spacing may differ from the text that was
    // sent.
    EXPECT_EQ(RecordOf(token, "1001"), Json::parse(kRecord));

    auto config = Client().Get("/api/getAdConfig");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    EXPECT_EQ(Json::parse(config->body)["numArriveGameOverBeforeDialplayInterstitial"], 1);
    // The size pins the set of ad settings, so adding or removing one needs a change here.
    EXPECT_EQ(Json::parse(config->body).size(), 7u);
}

TEST_F(ServerTest, BadRequestsGetAStatusDocumentAndChangeNothing) {
    const std::string ann = Login("1001", "Facebook");
    const std::string ben = Login("2002", "Facebook");
    // Ann's record is stored first, to give the bad requests something they could damage. Ben logs
    // in but stores nothing.
    ASSERT_EQ(Push(ann, PushBody("1001", "Facebook"))->status, 200);

    // Replaces the 11 characters of the coins entry. The value goes in as raw JSON, so a quoted
    // word becomes a string and 1.5 a fraction.
    const auto withCoins = [](const std::string& value) {
        std::string r = kRecord;
        r.replace(r.find("\"coins\":300"), 11, "\"coins\":" + value);
        return r;
    };
    // One bad request and the status it must get. An empty token means that no Authorization
    // header is sent.
    struct Case {
        const char* name;
        std::string path;
        std::string token;
        std::string body;
        const char* type;
        int status;
    };
    // A missing or forged token gives 401, while a valid token used for another account gives 403.
    // The same id under Apple counts as another account. 4294967296 is 2 to the power of 32, one
    // more than an unsigned 32-bit number can hold. The oversized push is a valid body followed by
    // 100 KiB of spaces, which JSON allows, so only its size can be the reason for the 413.
    const std::vector<Case> cases = {
        {"login without a social id", "/api/players/login", "",
         "identifier=Ann-&name=Ann&signinMethod=Facebook", kForm, 400},
        {"login with a broken escape", "/api/players/login", "", "identifier=%zz", kForm, 400},
        {"login with another method", "/api/players/login", "", LoginForm("1", "Google"), kForm,
         400},
        {"login whose identifier lacks the id", "/api/players/login", "",
         "identifier=Ann-9&password=1&signinMethod=Facebook", kForm, 400},
        {"Apple login without appleId", "/api/players/login", "",
         "identifier=B-7&password=7&signinMethod=Apple&appleId=null", kForm, 400},
        {"login with a huge name", "/api/players/login", "",
         LoginForm("1", "Facebook", std::string(600, 'n')), kForm, 400},
        {"pull without a token", "/api/players/getPlayerData", "", "social_id=1001", kForm, 401},
        {"pull with a forged token", "/api/players/getPlayerData", ann + "x", "social_id=1001",
         kForm, 401},
        {"pull of another account", "/api/players/getPlayerData", ben, "social_id=1001", kForm,
         403},
        {"pull without social_id", "/api/players/getPlayerData", ann, "email=x", kForm, 400},
        {"push that is not JSON", "/api/players/updatePlayerData", ann, "{\"data\":", kJson, 400},
        {"push that is an array", "/api/players/updatePlayerData", ann, "[1]", kJson, 400},
        {"push without data", "/api/players/updatePlayerData", ann,
         R"({"social_id":"1001","signinMethod":"Facebook"})", kJson, 400},
        {"push with text coins", "/api/players/updatePlayerData", ann,
         PushBody("1001", "Facebook", withCoins("\"lots\"")), kJson, 400},
        {"push with fractional coins", "/api/players/updatePlayerData", ann,
         PushBody("1001", "Facebook", withCoins("1.5")), kJson, 400},
        {"push with too many coins", "/api/players/updatePlayerData", ann,
         PushBody("1001", "Facebook", withCoins("4294967296")), kJson, 400},
        {"push without nitro", "/api/players/updatePlayerData", ann,
         PushBody("1001", "Facebook", R"({"coins":1,"gamePlayCounter":1})"), kJson, 400},
        {"push with a distance as text", "/api/players/updatePlayerData", ann,
         PushBody(
             "1001", "Facebook",
             R"({"carUnlockedList":[0],"stageUnlockedList":[0],"maxDistanceDic":{"MAX_0_0":"far"},)"
             R"("levelInStageDic":{},"tuneCarDic":{},"gamePlayCounter":1,"coins":1,"nitro":1})"),
         kJson, 400},
        {"push with a numeric name", "/api/players/updatePlayerData", ann,
         R"({"data":)" + kRecord + R"(,"social_id":"1001","signinMethod":"Facebook","name":5})",
         kJson, 400},
        {"push for another account", "/api/players/updatePlayerData", ben,
         PushBody("1001", "Facebook"), kJson, 403},
        {"push for the same id on Apple", "/api/players/updatePlayerData", ann,
         PushBody("1001", "Apple"), kJson, 403},
        {"oversized push", "/api/players/updatePlayerData", ann,
         PushBody("1001", "Facebook") + std::string(100 * 1024, ' '), kJson, 413},
        {"unknown endpoint", "/api/players/friends/1001", ann, "", kForm, 404},
    };
    for (const Case& c : cases) {
        httplib::Headers headers;
        if (!c.token.empty()) headers.emplace("Authorization", "Bearer " + c.token);
        auto res = Client().Post(c.path, headers, c.body, c.type);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name;
        // With exceptions off, a body that is not JSON parses to a discarded value. The next check
        // then fails and prints the body, instead of an exception ending the test.
        const Json doc = Json::parse(res->body, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << c.name << ": " << res->body;
        // The document repeats the HTTP status, and the two must agree.
        EXPECT_EQ(doc["statusCode"], c.status) << c.name;
        EXPECT_TRUE(doc["error"].is_string()) << c.name;
        EXPECT_TRUE(doc["message"].is_string()) << c.name;
    }
    EXPECT_EQ(RecordOf(ann, "1001"), Json::parse(kRecord)) << "nothing stored was changed";
    // Ben's only push named Ann's account, so a record here would mean it had been stored under
    // his own.
    EXPECT_TRUE(RecordOf(ben, "2002").is_null());
}

TEST_F(ServerTest, EachAccountKeepsItsOwnRecord) {
    struct Account {
        std::string id, method;
        int coins;
    };
    // The first two accounts share the id 7 and differ only in sign-in method, so records keyed by
    // id alone would collide. Different coin counts tell the records apart.
    const Account accounts[] = {{"7", "Facebook", 10}, {"7", "Apple", 20}, {"8", "Facebook", 30}};
    std::vector<std::string> tokens;
    for (const Account& a : accounts) {
        tokens.push_back(Login(a.id, a.method));
        std::string record = kRecord;
        record.replace(record.find("\"coins\":300"), 11, "\"coins\":" + std::to_string(a.coins));
        ASSERT_EQ(Push(tokens.back(), PushBody(a.id, a.method, record))->status, 200);
    }
    // Reading starts only after all pushes are done, so a later push that overwrote an earlier
    // account would show up here.
    for (size_t i = 0; i < tokens.size(); ++i)
        EXPECT_EQ(RecordOf(tokens[i], accounts[i].id)["coins"], accounts[i].coins)
            << accounts[i].method << " " << accounts[i].id;
}

TEST_F(ServerTest, AKilledServerLosesNoAcknowledgedRecord) {
    // This one token is used through all four kills, so the server has to accept tokens it issued
    // before a restart.
    const std::string token = Login("1001", "Facebook");
    for (int counter = 1; counter <= 4; ++counter) {
        std::string record = kRecord;
        // Swaps the 19 characters of the counter entry. Each round stores a different number, so a
        // record left over from the round before cannot pass.
        record.replace(record.find("\"gamePlayCounter\":7"), 19,
                       "\"gamePlayCounter\":" + std::to_string(counter));
        auto res = Push(token, PushBody("1001", "Facebook", record));
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        // There is no pause after the answer, so the record must already be on disk when the
        // server sends the 200.
        server.Kill();  // at once after the answer
        server.Start();
        ASSERT_FALSE(server.url().empty()) << server.output();
        EXPECT_EQ(RecordOf(token, "1001")["gamePlayCounter"], counter)
            << "the token and the record survive the kill";
    }
    EXPECT_EQ(server.Stop(), 0) << "SIGTERM stops it cleanly";
}

TEST(ServerCommandLine, RefusesWhatItCannotServeSafely) {
    TempDir tmp;
    const std::string db = tmp / "s.db";
    // The expected exit code is 2 for a command line that is refused, 1 for a database that cannot
    // be opened, and 0 for help. In the row with the missing directory, / binds tighter than +, so
    // the path is joined before it is appended. Rows must make the server exit, because the loop
    // below waits for its end.
    const std::pair<std::string, int> cases[] = {
        {"--port 0", 2},
        {"--port 0 --db " + db + " --host 0.0.0.0", 2},
        {"--port 99999 --db " + db, 2},
        {"--port 0 --db " + db + " --tls-cert x.pem", 2},
        {"--db " + db + " --bogus", 2},
        {"--port 0 --db " + tmp / "missing/dir/s.db", 1},
        {"--help", 0},
    };
    for (const auto& [args, code] : cases) {
        // Error output is merged into the pipe, so it is drained with the rest and does not
        // clutter the test log.
        const std::string command = std::string(HD_SERVER_BINARY) + " " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buf[4096];
        // Reads until the process closes its output. The text is thrown away, and reading it keeps
        // a full pipe from blocking the server before it exits.
        while (fread(buf, 1, sizeof buf, pipe) > 0) {
        }
        const int status = pclose(pipe);
        // pclose returns a wait status, from which WEXITSTATUS takes the exit code.
        EXPECT_EQ(WEXITSTATUS(status), code) << args;
    }
}

TEST(TokenSigner, OnlyItsOwnUnexpiredTokensPass) {
    // The two signers differ only in their 32-byte key. The lifetime is 3600 s, and the current
    // time is passed to each call, so no real clock is involved.
    const server::TokenSigner signer(std::vector<unsigned char>(32, 7), 3600);
    const server::TokenSigner other(std::vector<unsigned char>(32, 8), 3600);
    const std::string token = signer.Issue("Facebook:1001", 1000);
    EXPECT_EQ(signer.Verify(token, 1000), "Facebook:1001");
    // A token issued at 1000 expires at 1000 + 3600 = 4600. 4599 is its last valid second, and
    // 4600 itself is already too late.
    EXPECT_EQ(signer.Verify(token, 4599), "Facebook:1001");
    EXPECT_EQ(signer.Verify(token, 4600), std::nullopt) << "expired";
    EXPECT_EQ(other.Verify(token, 1000), std::nullopt) << "another key";
    std::string tampered = token;
    // Flips the lowest bit of the third payload character. The header, the signature and the
    // number of parts stay the same, so the signature no longer fits the payload.
    tampered[tampered.find('.') + 3] ^= 1;
    EXPECT_EQ(signer.Verify(tampered, 1000), std::nullopt) << "payload changed";
    // A hand-made token whose header names no algorithm and whose signature part is empty. Its
    // expiry of 99999 lies far beyond 1000, so age cannot be why it is refused.
    const std::string unsigned_ = server::Base64UrlEncode(R"({"alg":"none"})") + "." +
                                  server::Base64UrlEncode(R"({"sub":"x","exp":99999})") + ".";
    EXPECT_EQ(signer.Verify(unsigned_, 1000), std::nullopt) << "no signature";
    // Two parts instead of three must give an empty result, not an exception.
    EXPECT_EQ(signer.Verify("a.b", 1000), std::nullopt);
    // The byte 0xff is not valid UTF-8, so the round trip shows that the encoding works on raw
    // bytes.
    EXPECT_EQ(server::Base64UrlDecode(server::Base64UrlEncode("any\xff bytes")), "any\xff bytes");
}

}  // namespace
