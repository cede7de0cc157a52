// The game server client: its login, pull and push sequences against the real hilldash-server
// on loopback, and against fixture servers for the answers the real one never gives.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>

#include "FormFields.h"
#include "online/FixtureServer.h"
#include "online/OnlineTestSupport.h"
#include "platform/log.h"
#include "support/PostgresCluster.h"
#include "support/RunGame.h"

namespace {

using namespace onlinetest;
using testing_support::ServerProcess;
using testing_support::TempDir;

// A fixture game server: logins answer fresh tokens, the other endpoints answer what the test
// sets (by path); every request is kept by the fixture.
class FakeGameServer {
  public:
    // The three answers are declared before http, so they exist before a request can arrive and
    // outlive the server that reads them. Tests change them before the device sends its first
    // request.
    std::string loginAnswer = R"({"jwt":"T","user":{"name":"Ann","email":"ann@example.com"}})";
    Reply playerData{200, R"({"code":200,"data":{"social_id":"1001"}})"};
    Reply update{200, R"({"code":200})"};
    // The handler captures this, so the object has to stay where it was built.
    FixtureServer http{[this](const SeenRequest& r) { return Answer(r); }};

    int logins() const { return http.CountOf("/api/players/login"); }
    int pulls() const { return http.CountOf("/api/players/getPlayerData"); }
    int pushes() const { return http.CountOf("/api/players/updatePlayerData"); }

  private:
    // A path outside the three endpoints gets a 404, so a wrong address in the client shows up as
    // a failed request.
    Reply Answer(const SeenRequest& r) {
        if (r.path == "/api/players/login") return {200, loginAnswer};
        if (r.path == "/api/players/getPlayerData") return playerData;
        if (r.path == "/api/players/updatePlayerData") return update;
        return {404, "{}"};
    }
};

// The rejection carries its 401 in the body, so it can be sent under HTTP status 200 as well, as
// some tests do.
const std::string kRejected = R"({"statusCode":401,"error":"Unauthorized","message":"x"})";

// Holds no server, as each test starts the one it needs: a real process it may stop and restart,
// or a fixture with set answers.
class ServerClientTest : public ::testing::Test {
  protected:
    TempDir tmp;
    int folders = 0;
    /// A data folder no earlier device of this test used.
    std::string DataDir() { return tmp / ("device" + std::to_string(folders++)); }
};

// ------------------------------------------------------------------ the real server

TEST_F(ServerClientTest, AFirstPullLogsInKeepsTheTokenSealedAndFetchesTheRecord) {
    ServerProcess server(tmp / "server.db");
    // An empty address means the process did not come up; its output then tells why.
    ASSERT_FALSE(server.url().empty()) << server.output();
    const OrvData pushed = Record(7, 300, 2);
    {
        Device first(DataDir(), server.url());
        EXPECT_EQ(first.Push(kAnn, pushed), true);
    }
    // The first device is gone by now, so its token cannot help: this one must log in on its own.
    Device device(DataDir(), server.url());  // a new install of the same player
    EXPECT_EQ(device.client->ServerToken(), "invalid");
    platform::LogCapture log;
    int calls = 0;
    EXPECT_EQ(device.Pull(kAnn, &calls), pushed);
    EXPECT_EQ(calls, 1);

    const std::string token = device.client->ServerToken();
    // A JWT begins with its header, a JSON object in base64url, and the opening characters {"
    // encode to "eyJ".
    EXPECT_TRUE(token.starts_with("eyJ")) << "a JWT is held";
    // Looks only for the part from the last dot on, the signature, so a line that shows just the
    // end of the token fails too.
    EXPECT_FALSE(log.Contains(token.substr(token.rfind('.')))) << "never logged";
    auto& store = device.services.credentials();
    for (const std::string& file :
         {store.sealedPath(), store.keyPath(), device.services.settings().path()})
        EXPECT_EQ(testing_support::ReadText(file).find(token), std::string::npos)
            << file << " holds the token in the clear";
    struct stat key {};
    ASSERT_EQ(stat(store.keyPath().c_str(), &key), 0);
    // The mask keeps the permission bits; 0600 lets only the file's owner read and write the key.
    EXPECT_EQ(key.st_mode & 0777, 0600u);
    EXPECT_EQ(device.services.http().requestsStarted(), 2u) << "one login, one pull";

    // The token is kept: the next pull goes straight to the record.
    EXPECT_EQ(device.Pull(kAnn), pushed);
    // One request more than before, so the second pull made no login.
    EXPECT_EQ(device.services.http().requestsStarted(), 3u);
}

TEST_F(ServerClientTest, ANewAccountPullsAnEmptyRecordAndAccountsStayApart) {
    ServerProcess server(tmp / "server.db");
    Device device(DataDir(), server.url());
    // OrvData{} has no lists at all, which is not equal to a record with empty ones, such as
    // Record() starts from.
    EXPECT_EQ(device.Pull(kAnn), OrvData{}) << "counters 0, lists absent";
    ASSERT_EQ(device.Push(kAnn, Record(5, 50)), true);
    device.client->ServerToken("invalid");  // the same device signs in with Apple now
    // The same user id under the other sign-in method. If records were found by id alone, this
    // pull would return the 50 coins pushed above.
    const SocialAccount sameIdOnApple{kAnn.userId, "Ann", std::nullopt, "Apple"};
    EXPECT_EQ(device.Pull(sameIdOnApple), OrvData{});
    // The held token belongs to the Apple login, and a client that holds a token does not log in,
    // so it is dropped before going back to the first account.
    device.client->ServerToken("invalid");
    EXPECT_EQ(device.Pull(kAnn), Record(5, 50));
}

TEST_F(ServerClientTest, ARevokedTokenGivesOneFreshLoginAndOneCallback) {
    ServerProcess server(tmp / "server.db");
    Device device(DataDir(), server.url());
    ASSERT_EQ(device.Push(kAnn, Record(4, 40)), true);
    const std::string oldToken = device.client->ServerToken();

    // A new signing key revokes every token issued before.
    server.Stop();
    // The key is removed while the server is down; after the restart the old token's signature no
    // longer verifies.
    std::filesystem::remove(tmp / "server.db.jwtkey");
    server.Start();
    // Takes the address anew, so the test does not rely on the restarted server keeping its old
    // one.
    device.client->Configure({.rootApi = server.url()});
    // Counted after the push, so that the difference below covers only this pull.
    const size_t before = device.services.http().requestsStarted();
    int calls = 0;
    EXPECT_EQ(device.Pull(kAnn, &calls), Record(4, 40));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(device.services.http().requestsStarted() - before, 3u)
        << "rejected pull, one login, pull again";
    EXPECT_NE(device.client->ServerToken(), oldToken);
}

TEST_F(ServerClientTest, ADatabaseAwayKeepsTheTokenForTheNextPull) {
    testing_support::PostgresCluster cluster;  // its own: this test stops it
    ASSERT_TRUE(cluster.ok());
    ServerProcess server(cluster.NewDatabase(), {"--token-key", tmp / "token.key"});
    ASSERT_FALSE(server.url().empty()) << server.output();
    Device device(DataDir(), server.url());
    ASSERT_EQ(device.Push(kAnn, Record(4, 40)), true);
    const std::string token = device.client->ServerToken();

    // Stops only the database. The server process still answers, which sets this case apart from a
    // dead connection.
    cluster.Stop();
    size_t before = device.services.http().requestsStarted();
    EXPECT_EQ(device.Pull(kAnn), std::nullopt) << "the server answers 503";
    // One request means a 503 is not treated as a rejected token, which would have added a login
    // and a second pull.
    EXPECT_EQ(device.services.http().requestsStarted() - before, 1u) << "no fresh login";
    EXPECT_EQ(device.client->ServerToken(), token) << "kept";

    ASSERT_TRUE(cluster.Start());
    before = device.services.http().requestsStarted();
    EXPECT_EQ(device.Pull(kAnn), Record(4, 40));
    // A single request returns the record, so the token kept through the outage was used again.
    EXPECT_EQ(device.services.http().requestsStarted() - before, 1u) << "the same token opens it";
}

TEST_F(ServerClientTest, TheAdConfigurationComesFromTheServer) {
    ServerProcess server(tmp / "server.db");
    Device device(DataDir(), server.url());
    // Two levels: the outer optional tells that the callback ran, the inner one whether it brought
    // a configuration.
    std::optional<std::optional<OrvAppConfigurationData>> got;
    device.client->PullAppConfiguration([&](auto config) { got = config; });
    ASSERT_TRUE(device.RunUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, OrvAppConfigurationData{});
}

// ------------------------------------------------------------------ fixture servers

TEST_F(ServerClientTest, TheLoginSendsItsSevenFieldsInOrderThenItsProof) {
    struct Case {
        SocialAccount account;
        std::string body;  // the form exactly as sent
    };
    const Case cases[] = {
        {{"1001", "Ann", "a.b", "Facebook"},
         "identifier=Ann-1001&name=Ann&email=a.b&password=1001&signinMethod=Facebook"
         "&appleId=null&contact=null"},
        {{"1001", "Ann Lee", "ann@x.com", "Facebook"},
         "identifier=Ann+Lee-1001&name=Ann+Lee&email=ann%40x.com&password=1001"
         "&signinMethod=Facebook&appleId=null&contact=ann%40x.com"},
        {{"apple.7", " ", std::nullopt, "Apple"},
         "identifier=+-apple.7&name=+&email=&password=apple.7&signinMethod=Apple"
         "&appleId=apple.7&contact=null"},
    };
    for (const Case& c : cases) {
        FakeGameServer server;
        Device device(DataDir(), server.http.url());
        device.Pull(c.account);
        ASSERT_EQ(server.logins(), 1);
        // The proof of the account follows the seven fields: the server checks it.
        const std::string proofField =
            c.account.signinMethod == "Apple" ? "&identityToken=" : "&accessToken=";
        const std::string login = server.http.requests()[0].body;
        // Compares only up to the equals sign of the proof field, because the proof itself is not
        // part of the expected text.
        EXPECT_EQ(login.substr(0, c.body.size() + proofField.size()), c.body + proofField);
        // Seven separators make eight fields: the seven listed and one proof, with nothing after
        // it.
        EXPECT_EQ(std::count(login.begin(), login.end(), '&'), 7);
        EXPECT_EQ(server.http.requests()[0].Header("Content-Type"),
                  "application/x-www-form-urlencoded");
        // Position 0 means that the body starts with this field.
        EXPECT_EQ(server.http.requests()[1].body.find("social_id=" + c.account.userId), 0u)
            << "then the pull with the new token";
        EXPECT_EQ(server.http.requests()[1].Header("Authorization"), "Bearer T");
    }
}

TEST_F(ServerClientTest, TheLoginAnswerReplacesNameAndEmailAndReachesTheAppleService) {
    FakeGameServer server;
    server.loginAnswer =
        R"({"jwt":"T","user":{"name":"Ben Lee","email":"ben@x.com","signinMethod":"Apple"}})";
    Device device(DataDir(), server.http.url());
    std::optional<std::string> email, nick;
    // Set before the pull, since the login inside that pull is what delivers the two values.
    device.client->SetAppleIdentityReceiver([&](const auto& e, const auto& n) {
        email = e;
        nick = n;
    });
    device.Pull({"apple.7", " ", std::nullopt, "Apple"});
    EXPECT_EQ(email, "ben@x.com");
    EXPECT_EQ(nick, "Ben Lee");
    // Request 0 is the login with the blank name; request 1 must already carry the name and e-mail
    // from the login's answer.
    const auto pull = server::ParseFormFields(server.http.requests().at(1).body).value();
    EXPECT_EQ(pull.at("email"), "ben@x.com");
    EXPECT_EQ(pull.at("name"), "Ben Lee");
}

TEST_F(ServerClientTest, ARejectedTokenRestartsThePullOnceAndCallsBackOnce) {
    std::atomic<int> answered{0};
    FixtureServer http([&](const SeenRequest& r) -> Reply {
        // Logins return before the counter is touched, so it counts pulls only: the first is
        // rejected and the second gets the record.
        if (r.path == "/api/players/login") return {200, R"({"jwt":"NEW","user":null})"};
        // The stored token is rejected; the fresh one is taken.
        if (answered++ == 0) return {200, kRejected};
        return {200, R"({"code":200,"data":{"data":{"coins":9}}})"};
    });
    Device device(DataDir(), http.url());
    // With a token already held the pull skips the login, so the rejection meets the very first
    // request.
    device.client->ServerToken("OLD");
    int calls = 0;
    const auto data = device.Pull(kAnn, &calls);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->coins, 9);
    ASSERT_EQ(http.requests().size(), 3u);
    EXPECT_EQ(http.requests()[0].Header("Authorization"), "Bearer OLD");
    EXPECT_EQ(http.requests()[1].path, "/api/players/login");
    EXPECT_EQ(http.requests()[2].Header("Authorization"), "Bearer NEW");
    EXPECT_EQ(device.client->ServerToken(), "NEW");
}

TEST_F(ServerClientTest, AServerThatRejectsEveryTokenEndsBothSequencesAfterThreeFreshLogins) {
    FakeGameServer server;
    // The pull's rejection comes under status 200 with the 401 only in its body, the push's under
    // a real 401, so both forms have to be recognised.
    server.playerData = {200, kRejected};
    server.update = {401, kRejected};
    Device device(DataDir(), server.http.url());
    platform::LogCapture log;
    int calls = 0;
    EXPECT_EQ(device.Pull(kAnn, &calls), std::nullopt);
    EXPECT_EQ(calls, 1);
    // Every attempt needs its own login: 1 first attempt + 3 restarts = 4 logins and 4 pulls.
    // Without the limit this server would keep the client going round for ever.
    EXPECT_EQ(server.logins(), 4) << "the first login and three restarts";
    EXPECT_EQ(server.pulls(), 4);
    EXPECT_EQ(log.Count("the pull gives up"), 1);

    EXPECT_EQ(device.Push(kAnn, Record(1, 1)), false);
    // The push has its own count of restarts; the pull before it has used up none of them.
    EXPECT_EQ(server.pushes(), 4);
    EXPECT_EQ(log.Count("the push gives up"), 1);
    EXPECT_EQ(device.client->ServerToken(), "invalid");
}

TEST_F(ServerClientTest, ALoginDocumentWithAnErrorIsLoggedAndEndsThePull) {
    FakeGameServer server;
    server.loginAnswer = R"({"error":"Blocked","message":"This account is blocked"})";
    Device device(DataDir(), server.http.url());
    platform::LogCapture log;
    EXPECT_EQ(device.Pull(kAnn), std::nullopt);
    EXPECT_TRUE(log.Contains("Blocked")) << "the error";
    EXPECT_TRUE(log.Contains("This account is blocked")) << "the message";
    EXPECT_EQ(server.pulls(), 0);
    EXPECT_EQ(device.client->ServerToken(), "invalid");
    // False is an answer from the client. A push whose callback never came would give an empty
    // optional and fail here.
    EXPECT_EQ(device.Push(kAnn, Record(1, 1)), false) << "the push ends the same way";
}

TEST_F(ServerClientTest, LoginFailuresEndThePullWithNothingStored) {
    // An error status, an empty body, text that is no JSON, a token of the wrong type and an
    // answer without a token.
    const Reply answers[] = {{500, "<html>down</html>"},
                             {200, ""},
                             {200, "not json"},
                             {200, R"({"jwt":42})"},
                             {200, R"({"user":{"name":"x"}})"}};
    for (const Reply& answer : answers) {
        FixtureServer http([&](const SeenRequest&) { return answer; });
        Device device(DataDir(), http.url());
        platform::LogCapture log;
        EXPECT_EQ(device.Pull(kAnn), std::nullopt) << answer.body;
        // Exactly one request: a failed login is neither repeated nor followed by a pull.
        EXPECT_EQ(http.requests().size(), 1u) << answer.body;
        EXPECT_EQ(device.client->ServerToken(), "invalid") << answer.body;
        if (answer.status == 500) {
            EXPECT_TRUE(log.Contains("Error : HTTP/1.1 500"));
        }
    }
}

TEST_F(ServerClientTest, PullAnswersAreReadAsThePlayerRecordOrGiveNothing) {
    OrvData coinsOnly;
    coinsOnly.coins = 5;
    struct Case {
        Reply answer;
        std::optional<OrvData> expected;
    };
    // A missing inner record means a new player and gives an empty one, but an inner null gives
    // nothing. Field names match in any letter case and unknown ones are skipped. One value of the
    // wrong type, such as text for coins, refuses the whole record rather than leaving that field
    // out.
    const Case cases[] = {
        {{200, R"({"code":200,"data":{"social_id":"1001"}})"}, OrvData{}},
        {{200, R"({"code":200,"data":{"DATA":{"Coins":5,"unknown":[1]}}})"}, coinsOnly},
        {{200, R"({"code":200,"data":{"data":null}})"}, std::nullopt},
        {{200, R"({"code":200,"data":null})"}, std::nullopt},
        {{200, R"({"code":200})"}, std::nullopt},
        {{200, R"({"code":200,"data":{"data":{"coins":"lots"}}})"}, std::nullopt},
        {{200, R"({"code":200,"data":{"data":{"tuneCarDic":[1,2]}}})"}, std::nullopt},
        {{200, R"({"code":200,"data":{"email":7}})"}, std::nullopt},
        {{200, R"([1,2,3])"}, std::nullopt},
        {{200, "not json"}, std::nullopt},
        {{200, ""}, std::nullopt},
        {{500, "<html>oops</html>"}, std::nullopt},
    };
    for (const Case& c : cases) {
        FakeGameServer server;
        server.playerData = c.answer;
        Device device(DataDir(), server.http.url());
        int calls = 0;
        EXPECT_EQ(device.Pull(kAnn, &calls), c.expected) << c.answer.body;
        // A pull that timed out also returns nothing, so this count is what proves that the client
        // did answer.
        EXPECT_EQ(calls, 1) << c.answer.body;
    }
}

TEST_F(ServerClientTest, APushCountsAsAcceptedUnlessItsStatusIsAnError) {
    struct Case {
        Reply answer;
        bool accepted;
    };
    // Under status 200 an empty body or plain text still counts as accepted, so a push does not
    // need a JSON answer.
    const Case cases[] = {
        {{200, R"({"code":200})"}, true},
        {{200, ""}, true},
        {{200, "saved, thanks"}, true},
        {{500, "<html>Internal error</html>"}, false},
        {{400, R"({"statusCode":400,"error":"Bad Request","message":"x"})"}, false},
    };
    for (const Case& c : cases) {
        FakeGameServer server;
        server.update = c.answer;
        Device device(DataDir(), server.http.url());
        EXPECT_EQ(device.Push(kAnn, Record(2, 20)), c.accepted) << c.answer.body;
    }
}

TEST_F(ServerClientTest, APushSendsThePlayerRecordAsJsonWithItsFixedHeaders) {
    FakeGameServer server;
    server.loginAnswer = R"({"jwt":"T","user":null})";  // the caller's name and e-mail stay
    Device device(DataDir(), server.http.url());
    OrvData data = Record(3, 30, 2);
    (*data.tuneCarDic)["engine2"] = 1;
    ASSERT_EQ(device.Push({"1001", "Ann", "a.b", "Facebook"}, data), true);
    // The login comes first, so the push is the last request.
    const SeenRequest push = server.http.requests().back();
    EXPECT_EQ(push.path, "/api/players/updatePlayerData");
    // The whole text is compared, so the order of the fields counts. The record is nested as an
    // object, not as quoted text, and a contact that is absent is sent as the string "null".
    EXPECT_EQ(push.body, R"({"data":)" + data.ToJsonText() +
                             R"(,"social_id":"1001","email":"a.b","name":"Ann",)"
                             R"("signinMethod":"Facebook","contact":"null"})");
    // Picks out the headers the client sets and keeps their order; those the transport adds itself
    // are left out of the comparison.
    std::vector<std::string> headers;
    for (const auto& line : push.headerLines)
        if (line.starts_with("Cookie") || line.starts_with("Authorization") ||
            line.starts_with("Content-Type"))
            headers.push_back(line);
    EXPECT_EQ(headers,
              (std::vector<std::string>{"Content-Type: application/json",
                                        "Cookie: Mwa xpjrlyb vpvmrs", "Authorization: Bearer T"}));
}

TEST_F(ServerClientTest, WithoutNetworkNothingIsSentAndEveryRequestFails) {
    FakeGameServer server;
    Device device(DataDir(), server.http.url(), /*offline*/ true);
    platform::LogCapture log;
    int calls = 0;
    // Starts as a record, so an empty result below can only have come from the callback.
    std::optional<OrvData> result = OrvData{};
    // Calls the client directly because Device::Pull runs frames, which would hide a callback that
    // comes late.
    device.client->ValidateTokenAndGetDataFromServer(
        kAnn.userId, kAnn.name, kAnn.email, kAnn.signinMethod, [&](std::optional<OrvData> d) {
            result = d;
            ++calls;
        });
    EXPECT_EQ(calls, 1) << "at once";
    EXPECT_EQ(result, std::nullopt);

    // Again two levels: the outer optional shows that the callback ran before StartRoutine
    // returned, the inner one that there was no text.
    std::optional<std::optional<std::string>> body;
    device.client->StartRoutine(
        device.client->GET(server.http.url() + "/x", [&](auto text) { body = text; }));
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(*body, std::nullopt);
    EXPECT_TRUE(log.Contains(" error NO INTERNET"));

    device.client->ServerToken("HELD");  // the push is sent without asking, and fails
    EXPECT_EQ(device.Push(kAnn, Record(1, 1)), false);
    // Covers the pull, the GET and the push together: none of them reached the server.
    EXPECT_TRUE(server.http.requests().empty());
}

}  // namespace
