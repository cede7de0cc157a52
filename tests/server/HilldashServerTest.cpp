// hilldash-server as a game meets it: the real binary on a free loopback port, spoken to over
// HTTP. Every endpoint, bad input, accounts kept apart, records that survive a kill -9.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "Jwt.h"
#include "ServerTestSupport.h"
#include "TextChecks.h"
#include "TokenSigner.h"

namespace {

using namespace servertest;

INSTANTIATE_TEST_SUITE_P(Backends, ServerTest,
                         ::testing::Values(Backend::sqlite, Backend::postgresql), BackendName);

TEST_P(ServerTest, EveryEndpointAnswersWhatTheGameReads) {
    ASSERT_FALSE(server.url().empty()) << server.output();
    auto login = Client().Post("/api/players/login", LoginForm("1001", "Facebook"), kForm);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    const Json answer = Json::parse(login->body);
    const std::string token = answer["jwt"];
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
    EXPECT_EQ(RecordOf(token, "1001"), Json::parse(kRecord));

    auto config = Client().Get("/api/getAdConfig");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    EXPECT_EQ(Json::parse(config->body)["numArriveGameOverBeforeDialplayInterstitial"], 1);
    EXPECT_EQ(Json::parse(config->body).size(), 7u);
}

TEST_P(ServerTest, BadRequestsGetAStatusDocumentAndChangeNothing) {
    const std::string ann = Login("1001", "Facebook");
    const std::string ben = Login("2002", "Facebook");
    ASSERT_EQ(Push(ann, PushBody("1001", "Facebook"))->status, 200);

    const auto withCoins = [](const std::string& value) {
        std::string r = kRecord;
        r.replace(r.find("\"coins\":300"), 11, "\"coins\":" + value);
        return r;
    };
    struct Case {
        const char* name;
        std::string path;
        std::string token;
        std::string body;
        const char* type;
        int status;
    };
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
         401},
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
         PushBody("1001", "Facebook"), kJson, 401},
        {"push for the same id on Apple", "/api/players/updatePlayerData", ann,
         PushBody("1001", "Apple"), kJson, 401},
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
        const Json doc = Json::parse(res->body, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << c.name << ": " << res->body;
        EXPECT_EQ(doc["statusCode"], c.status) << c.name;
        EXPECT_TRUE(doc["error"].is_string()) << c.name;
        EXPECT_TRUE(doc["message"].is_string()) << c.name;
    }
    EXPECT_EQ(RecordOf(ann, "1001"), Json::parse(kRecord)) << "nothing stored was changed";
    EXPECT_TRUE(RecordOf(ben, "2002").is_null());
}

TEST_P(ServerTest, EachAccountKeepsItsOwnRecord) {
    struct Account {
        std::string id, method;
        int coins;
    };
    const Account accounts[] = {{"7", "Facebook", 10}, {"7", "Apple", 20}, {"8", "Facebook", 30}};
    std::vector<std::string> tokens;
    for (const Account& a : accounts) {
        tokens.push_back(Login(a.id, a.method));
        std::string record = kRecord;
        record.replace(record.find("\"coins\":300"), 11, "\"coins\":" + std::to_string(a.coins));
        ASSERT_EQ(Push(tokens.back(), PushBody(a.id, a.method, record))->status, 200);
    }
    for (size_t i = 0; i < tokens.size(); ++i)
        EXPECT_EQ(RecordOf(tokens[i], accounts[i].id)["coins"], accounts[i].coins)
            << accounts[i].method << " " << accounts[i].id;
}

TEST_P(ServerTest, AKilledServerLosesNoAcknowledgedRecord) {
    const std::string token = Login("1001", "Facebook");
    for (int counter = 1; counter <= 4; ++counter) {
        std::string record = kRecord;
        record.replace(record.find("\"gamePlayCounter\":7"), 19,
                       "\"gamePlayCounter\":" + std::to_string(counter));
        auto res = Push(token, PushBody("1001", "Facebook", record));
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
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
    const std::pair<std::string, int> cases[] = {
        {"--port 0", 2},
        {"--port 0 --db " + db + " --host 0.0.0.0", 2},
        {"--port 99999 --db " + db, 2},
        {"--port 0 --db " + db + " --tls-cert x.pem", 2},
        {"--db " + db + " --bogus", 2},
        {"--port 0 --db " + tmp / "missing/dir/s.db", 1},
        {"--port 0 --db postgresql://u@127.0.0.1:1/d", 2},  // no --token-key
        {"--port 0 --db postgresql://u:secret@127.0.0.1:1/d --token-key k", 2},
        {"--port 0 --db 'postgresql://u@127.0.0.1:1/d?password=x' --token-key k", 2},
        {"--db postgresql://u@127.0.0.1:1/d --backup out.sqlite", 2},
        {"--port 0 --db " + db + " --sqlite-sync off", 2},
        {"--port 0 --db postgresql://u@127.0.0.1:1/d --token-key k --sqlite-sync normal", 2},
        {"--port 0 --db " + db + " --apple-keys-url http://example.com/keys", 2},
        {"--port 0 --db " + db + " --allow-origin '*'", 2},
        {"--port 0 --db " + db + " --allow-origin https://play.example/game", 2},
        {"--port 0 --db " + db + " --allow-origin https://u@play.example", 2},
        {"--port 0 --db " + db + " --allow-origin file:///tmp", 2},
        {"--port 0 --db " + db + " --static " + tmp / "no-such-page", 1},
        {"--help", 0},
    };
    for (const auto& [args, code] : cases) {
        const std::string command = std::string(HD_SERVER_BINARY) + " " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buf[4096];
        while (fread(buf, 1, sizeof buf, pipe) > 0) {
        }
        const int status = pclose(pipe);
        EXPECT_EQ(WEXITSTATUS(status), code) << args;
    }
}

TEST(TokenSigner, OnlyItsOwnUnexpiredTokensPass) {
    server::TokenSigner signer(std::vector<unsigned char>(32, 7), 3600);
    server::TokenSigner other(std::vector<unsigned char>(32, 8), 3600);
    const std::string token = signer.Issue("Facebook:1001", 4, 1000);
    EXPECT_EQ(signer.Verify(token, 1000)->subject, "Facebook:1001");
    EXPECT_EQ(signer.Verify(token, 1000)->generation, 4);
    EXPECT_EQ(signer.Verify(token, 4599)->subject, "Facebook:1001");
    EXPECT_EQ(signer.Verify(token, 4600), std::nullopt) << "expired";
    EXPECT_EQ(other.Verify(token, 1000), std::nullopt) << "another key";
    std::string tampered = token;
    tampered[tampered.find('.') + 3] ^= 1;
    EXPECT_EQ(signer.Verify(tampered, 1000), std::nullopt) << "payload changed";
    const std::string unsigned_ = server::Base64UrlEncode(R"({"alg":"none"})") + "." +
                                  server::Base64UrlEncode(R"({"sub":"x","exp":99999})") + ".";
    EXPECT_EQ(signer.Verify(unsigned_, 1000), std::nullopt) << "no signature";
    EXPECT_EQ(signer.Verify("a.b", 1000), std::nullopt);
    EXPECT_EQ(server::Base64UrlDecode(server::Base64UrlEncode("any\xff bytes")), "any\xff bytes");
    // One spelling per token: the last character's unused low bits are zero, no other.
    const char last = token.back();
    int spellings = 0;
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_")) {
        std::string respelled = token;
        respelled.back() = c;
        if (signer.Verify(respelled, 1000)) ++spellings;
    }
    EXPECT_EQ(spellings, 1) << "the issued spelling (" << last << ") only";
    EXPECT_EQ(server::Base64UrlDecode("QQ"), "A");
    EXPECT_EQ(server::Base64UrlDecode("QR"), std::nullopt) << "unused bits set";
    EXPECT_EQ(server::Base64UrlDecode("QUJDR"), std::nullopt) << "no encoding is that long";
}

}  // namespace

namespace {

TEST(TextChecks, OnlyWellFormedUtf8Passes) {
    const std::pair<std::string, bool> cases[] = {
        {"plain", true},
        {"Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x9A\x97", true},  // 2, 3 and 4 bytes
        {"\xF4\x8F\xBF\xBF", true},                          // U+10FFFF
        {"\xFF", false},
        {"\xC3", false},                 // cut short
        {"\xC0\xAF", false},             // overlong "/"
        {"\xE0\x80\xAF", false},         // overlong in three bytes
        {"\xED\xA0\x80", false},         // a surrogate
        {"\xF4\x90\x80\x80", false},     // above U+10FFFF
        {"\xE2\x82", false},             // a lead without its last byte
        {std::string("a\0b", 3), true},  // NUL is a character
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(server::IsUtf8(text), valid) << text;
}

}  // namespace
