// What the operator sees and does, through the real server: /healthz, /readyz and /metrics,
// the JSON access log, a backup of a running SQLite store; the database away (an SQLite file
// held by another writer, PostgreSQL stopped): 503 without judging a good token; two
// processes on one database with one of them killed, and a pool held by slow queries.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "ServerTestSupport.h"

namespace {

using namespace servertest;
using testing_support::PostgresCluster;

// The expected counts are exact and follow from the requests made here. Two logins reach the
// server, one accepted and one refused, so the login endpoint shows one status 200 but two timed
// requests, and the single push leaves one stored record.
TEST_P(ServerTest, HealthReadinessAndMetricsAnswer) {
    const std::string token = Login("1001", "Facebook");
    ASSERT_EQ(Push(token, PushBody("1001", "Facebook"))->status, 200);
    // The empty proof makes this the login counted under the reason no_proof; its answer is not
    // needed.
    Client().Post("/api/players/login", LoginFormWith("1002", "Facebook", ""), kForm);
    EXPECT_EQ(Client().Get("/healthz")->status, 200);
    EXPECT_EQ(Client().Get("/readyz")->status, 200);
    auto metrics = Client().Get("/metrics");
    // What went wrong, should it ever: refused, cut off, or timed out.
    ASSERT_TRUE(metrics) << "no answer from /metrics: " << httplib::to_string(metrics.error());
    EXPECT_EQ(metrics->status, 200);
    for (const char* line :
         {"hilldash_requests_total{endpoint=\"/api/players/login\",status=\"200\"} 1",
          "hilldash_requests_total{endpoint=\"/api/players/updatePlayerData\",status=\"200\"} 1",
          "hilldash_request_seconds_count{endpoint=\"/api/players/login\"} 2",
          "hilldash_refused_logins_total{reason=\"no_proof\"} 1", "hilldash_records_stored 1",
          "hilldash_database_up 1", "hilldash_pool_waiting 0"})
        EXPECT_NE(metrics->body.find(line), std::string::npos) << line << "\n" << metrics->body;
}

// Sends three requests that carry a token, an e-mail or an account id, then looks for those texts
// in each raw log line before parsing it, so a leak is found in whichever member it sits.
TEST(Operations, TheAccessLogHasOneJsonLinePerRequestWithoutSecrets) {
    TempDir tmp;
    const std::string log = tmp / "access.log";
    ServerProcess server(tmp / "server.db", {"--access-log", log});
    ASSERT_FALSE(server.url().empty()) << server.output();
    httplib::Client client(server.url());
    auto login = client.Post("/api/players/login", LoginForm("1001", "Facebook"), kForm);
    const std::string token = Json::parse(login->body)["jwt"];
    client.Post("/api/players/getPlayerData", {{"Authorization", "Bearer " + token}},
                "social_id=1001", kForm);
    // This path is no endpoint and has the account id in it. It must be logged as "other", since
    // writing the path out would put the id in the log.
    client.Get("/api/players/friends/1001");
    // Stopping the server first means that no request is still being logged when the file is read.
    server.Stop();
    std::ifstream in(log);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.find(token), std::string::npos) << "no token: " << line;
        EXPECT_EQ(line.find("ann"), std::string::npos) << "no e-mail: " << line;
        EXPECT_EQ(line.find("1001"), std::string::npos) << "no account id: " << line;
        lines.push_back(Json::parse(line));
    }
    ASSERT_EQ(lines.size(), 3u);
    // Each written as its answer went out: in any order.
    std::map<std::string, Json> byPath;
    // The three requests have three different logged paths, so no entry overwrites another.
    for (const Json& line : lines) byPath[line["path"]] = line;
    EXPECT_EQ(byPath["/api/players/login"]["status"], 200);
    EXPECT_EQ(byPath["/api/players/login"]["method"], "POST");
    EXPECT_EQ(byPath["/api/players/getPlayerData"]["status"], 200);
    EXPECT_EQ(byPath["other"]["status"], 404) << "a path of no endpoint is not written out";
    EXPECT_TRUE(byPath["other"]["ms"].is_number());
    EXPECT_EQ(byPath["other"]["remote"], "127.0.0.1");
}

// The record is pushed and acknowledged before the backup, which a second process takes while the
// first still has the store open. A new server then runs on the copy alone and must return that
// record.
TEST(Operations, ABackupOfARunningStoreHoldsEveryAnsweredRecord) {
    TempDir tmp;
    ServerProcess server(tmp / "server.db");
    httplib::Client client(server.url());
    auto login = client.Post("/api/players/login", LoginForm("1001", "Facebook"), kForm);
    const std::string token = Json::parse(login->body)["jwt"];
    ASSERT_EQ(client
                  .Post("/api/players/updatePlayerData", {{"Authorization", "Bearer " + token}},
                        PushBody("1001", "Facebook"), kJson)
                  ->status,
              200);
    const std::string backup = tmp / "backup.sqlite";
    // The server binary itself makes the backup. The paths are in single quotes so that the shell
    // takes each as one argument.
    const std::string command = std::string(HD_SERVER_BINARY) + " --db '" + (tmp / "server.db") +
                                "' --backup '" + backup + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "while the server runs";
    server.Stop();
    // The copy serves as a store of its own, with the same key.
    std::filesystem::copy_file(tmp / "server.db.jwtkey", backup + ".jwtkey");
    // The token used below was issued by the first server. It opens the account here only because
    // the signing key was copied next to the backup, under the name the server derives from its
    // database path.
    ServerProcess restored(backup);
    httplib::Client again(restored.url());
    auto pulled = again.Post("/api/players/getPlayerData", {{"Authorization", "Bearer " + token}},
                             "social_id=1001", kForm);
    ASSERT_TRUE(pulled);
    EXPECT_EQ(Json::parse(pulled->body)["data"]["data"], Json::parse(kRecord));
}

// ---------------------------------------------------------------- the database away

using Send = std::function<httplib::Result(const httplib::Headers&)>;

/// Every route that checks a bearer token, each sending a request with the given headers.
std::vector<std::pair<std::string, Send>> TokenRoutes(httplib::Client& to) {
    // The senders are returned and run later, so they keep a pointer to the caller's client. That
    // client must outlive them.
    httplib::Client* client = &to;
    return {{"a pull",
             [client](const httplib::Headers& h) {
                 return client->Post("/api/players/getPlayerData", h, "social_id=1001", kForm);
             }},
            {"a push",
             [client](const httplib::Headers& h) {
                 return client->Post("/api/players/updatePlayerData", h,
                                     PushBody("1001", "Facebook"), kJson);
             }},
            {"a run",
             [client](const httplib::Headers& h) {
                 // The body is no real replay. That does not matter to the caller, which expects
                 // the request to end at the token check or at the missing database.
                 return client->Post("/api/runs", h, "a replay", "application/octet-stream");
             }},
            {"the board around the player",
             [client](const httplib::Headers& h) {
                 return client->Get("/api/leaderboards/0?around=me", h);
             }},
            {"a board with the player's place", [client](const httplib::Headers& h) {
                 return client->Get("/api/leaderboards/0", h);
             }}};
}

// Takes the file's write lock from outside the server, checks that a push gets 503 while a pull
// still works, then releases the lock and repeats the push with the same token.
TEST(SqliteFaults, AFileHeldByAnotherWriterAnswers503AndKeepsTheToken) {
    TempDir tmp;
    ServerProcess server(tmp / "server.db");
    ASSERT_FALSE(server.url().empty()) << server.output();
    httplib::Client client(server.url());
    // The server waits for the lock before it gives up, so the client must wait longer than that
    // to see the 503 and not a timeout of its own.
    client.set_read_timeout(15);
    auto login = client.Post("/api/players/login", LoginForm("1001", "Facebook"), kForm);
    ASSERT_TRUE(login && login->status == 200);
    const httplib::Headers bearer = {
        {"Authorization", "Bearer " + Json::parse(login->body)["jwt"].get<std::string>()}};

    // Another program writing to the file for longer than the server waits for it.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((tmp / "server.db").c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything. Other writers
    // are shut out while readers can go on, which is the difference the next two requests test.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ExpectRefusal(
        client.Post("/api/players/updatePlayerData", bearer, PushBody("1001", "Facebook"), kJson),
        503, "a push while the file is held");
    EXPECT_EQ(client.Post("/api/players/getPlayerData", bearer, "social_id=1001", kForm)->status,
              200)
        << "the token still opens the account: reads go on beside the writer";
    // The transaction wrote nothing, so the commit only gives the lock back.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_EQ(
        client.Post("/api/players/updatePlayerData", bearer, PushBody("1001", "Facebook"), kJson)
            ->status,
        200)
        << "the same push, once the file is free";
}

// ---------------------------------------------------------------- PostgreSQL's faults

// Waits up to ten seconds for a lock on the players table matching `condition` (a pg_locks
// filter), so a test steps on when the database is in the state it needs rather than after a
// sleep a loaded machine can outrun.
bool WaitForBackends(const std::string& db, const std::string& condition) {
    // psql's -tA prints the bare count, such as "1". The condition is pasted into a double-quoted
    // shell argument, so it may use single quotes but no double quotes, dollar signs or
    // backquotes. If the players table does not exist yet, the query fails and prints nothing,
    // which counts as not there yet.
    const std::string query = "psql '" + db +
                              "' -tAc \"SELECT count(*) FROM pg_locks WHERE relation = "
                              "'players'::regclass AND " +
                              condition + "\" 2>/dev/null";
    // A steady clock keeps the ten seconds right even if the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // A psql that cannot be started or prints nothing is no failure by itself: the loop sleeps
        // 50 ms and asks again until the deadline.
        if (FILE* out = popen(query.c_str(), "r")) {
            char line[32] = {};
            const bool read = std::fgets(line, sizeof line, out) != nullptr;
            pclose(out);
            if (read && std::atoi(line) > 0) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The caller must check this result, since the state it waited for was never seen.
    return false;
}

// Walks one server through an outage: a login and a push while the database is up, refusals while
// it is stopped, then the same requests again after a restart of the database only. The server
// process keeps running throughout.
TEST(PostgresFaults, TheDatabaseGoingAwayAnswers503AndTheServerRecovers) {
    TempDir tmp;
    PostgresCluster cluster;  // its own: this test stops it
    ASSERT_TRUE(cluster.ok());
    ServerProcess server(cluster.NewDatabase(), {"--token-key", tmp / "token.key"});
    ASSERT_FALSE(server.url().empty()) << server.output();
    httplib::Client client(server.url());
    client.set_read_timeout(10);
    auto login = client.Post("/api/players/login", LoginForm("1001", "Facebook"), kForm);
    ASSERT_EQ(login->status, 200);
    const std::string token = Json::parse(login->body)["jwt"];
    const httplib::Headers bearer = {{"Authorization", "Bearer " + token}};
    ASSERT_EQ(
        client.Post("/api/players/updatePlayerData", bearer, PushBody("1001", "Facebook"), kJson)
            ->status,
        200);

    cluster.Stop();
    // A good token is not judged while the database is away (the game keeps it and asks
    // again); a bad one is refused as ever.
    for (const auto& [route, send] : TokenRoutes(client))
        for (const auto& [authorization, status] :
             {std::pair{"Bearer " + token, 503}, {"Bearer not-a-token", 401}})
            ExpectRefusal(send({{"Authorization", authorization}}), status,
                          route + " while the database is away");
    // The proof in this form is good, so the answer has to be 503 and not 401, which would tell
    // the player that the login itself was wrong.
    ExpectRefusal(client.Post("/api/players/login", LoginForm("1001", "Facebook"), kForm), 503,
                  "a login while the database is away");
    ExpectRefusal(client.Get("/api/leaderboards/0"), 503, "a board while the database is away");
    // Whether run 1 exists cannot be known without the database, so this is 503 for now. The same
    // request gives 404 once the database is back.
    ExpectRefusal(client.Get("/api/runs/1/replay"), 503, "a replay while the database is away");
    // Readiness follows the database and health follows only the process, so the two must differ
    // here.
    EXPECT_EQ(client.Get("/readyz")->status, 503);
    EXPECT_EQ(client.Get("/healthz")->status, 200) << "the process itself is up";

    // The same cluster starts again with its data, so the record pushed before the stop must be
    // there at the end.
    ASSERT_TRUE(cluster.Start());
    EXPECT_EQ(client.Get("/api/leaderboards/0")->status, 200);
    EXPECT_EQ(client.Get("/api/leaderboards/0?around=me", bearer)->status, 200)
        << "the same token, once the database is back";
    EXPECT_EQ(client.Get("/api/runs/1/replay")->status, 404);
    auto pulled = client.Post("/api/players/getPlayerData", bearer, "social_id=1001", kForm);
    ASSERT_TRUE(pulled);
    EXPECT_EQ(pulled->status, 200) << "recovered by itself";
    EXPECT_EQ(Json::parse(pulled->body)["data"]["data"], Json::parse(kRecord));
    EXPECT_EQ(client.Get("/readyz")->status, 200);
}

TEST(PostgresFaults, TwoProcessesShareOneDatabaseAndAKillLosesNoAcknowledgedPush) {
    TempDir tmp;
    const std::string db = PostgresCluster::Shared().NewDatabase();
    const std::vector<std::string> shared = {"--token-key", tmp / "token.key"};
    // Both processes get the same key file, so a token issued by one is accepted by the other. The
    // test logs in at the first only and later uses that token at the second.
    ServerProcess a(db, shared), b(db, shared);
    ASSERT_FALSE(a.url().empty()) << a.output();
    ASSERT_FALSE(b.url().empty()) << b.output();
    httplib::Client toA(a.url()), toB(b.url());
    auto login = toA.Post("/api/players/login", LoginForm("1001", "Facebook"), kForm);
    const std::string token = Json::parse(login->body)["jwt"];
    const httplib::Headers bearer = {{"Authorization", "Bearer " + token}};
    // A push stream, alternating between the two; process A is killed halfway.
    int acknowledged = 0;
    // Up to push 30 the odd ones go to the first process and the even ones to the second: 29 to A,
    // 30 to B. From 31 on all go to B. The kill comes between two pushes, so none is on its way to
    // A at that moment.
    for (int counter = 1; counter <= 60; ++counter) {
        if (counter == 31) a.Kill();
        httplib::Client& to = counter % 2 && counter < 31 ? toA : toB;
        Json record = Json::parse(kRecord);
        // Every push carries its own number, so the record pulled at the end tells which push was
        // stored last.
        record["gamePlayCounter"] = counter;
        auto res = to.Post("/api/players/updatePlayerData", bearer,
                           PushBody("1001", "Facebook", record.dump()), kJson);
        // Holds the number of the latest push answered with 200, not how many there were, so it
        // can be compared directly with the stored counter.
        if (res && res->status == 200) acknowledged = counter;
    }
    EXPECT_EQ(acknowledged, 60);
    auto pulled = toB.Post("/api/players/getPlayerData", bearer, "social_id=1001", kForm);
    ASSERT_TRUE(pulled);
    EXPECT_EQ(Json::parse(pulled->body)["data"]["data"]["gamePlayCounter"], acknowledged)
        << "the token of one process opens the other, and every acknowledged push is there";
}

// Three parties are brought in one after another: a psql session that locks the table, a pull that
// blocks on that lock with the server's only connection, and a second pull that finds no
// connection left. The waits between them enforce this order; otherwise the second pull could get
// the connection itself.
TEST(PostgresFaults, APoolHeldBySlowQueriesAnswers503) {
    TempDir tmp;
    const std::string db = PostgresCluster::Shared().NewDatabase();
    ServerProcess server(db, {"--token-key", tmp / "token.key", "--pool", "1"});
    ASSERT_FALSE(server.url().empty()) << server.output();
    httplib::Client client(server.url());
    auto login = client.Post("/api/players/login", LoginForm("1001", "Facebook"), kForm);
    ASSERT_TRUE(login && login->status == 200);
    const std::string token = Json::parse(login->body)["jwt"];
    const httplib::Headers bearer = {{"Authorization", "Bearer " + token}};
    // Another client of the database holds the table for a while: the server's one connection
    // waits behind it.
    std::thread holder([db] {
        // ACCESS EXCLUSIVE blocks even plain reads of the table, and the lock lasts until the
        // COMMIT after eight seconds of sleep. The call returns only when psql ends, hence the
        // thread.
        std::system(("psql '" + db +
                     "' -q -c 'BEGIN; LOCK TABLE players IN ACCESS EXCLUSIVE MODE; "
                     "SELECT pg_sleep(8); COMMIT;' >/dev/null 2>&1")
                        .c_str());
    });
    ASSERT_TRUE(WaitForBackends(db, "mode = 'AccessExclusiveLock' AND granted"))
        << "the other client never took the table";
    // This pull blocks until the lock is gone, so it runs in a thread with a client of its own.
    // Its 15 second timeout outlasts the lock, so the client does not hang up early.
    std::thread slow([&] {
        httplib::Client c(server.url());
        c.set_read_timeout(15);
        c.Post("/api/players/getPlayerData", bearer, "social_id=1001", kForm);
    });
    // A lock request not yet granted shows that the pull has reached the database and is stuck
    // there, which means the pool of one is used up.
    ASSERT_TRUE(WaitForBackends(db, "NOT granted"))
        << "the server's one connection never queued behind the lock";
    const auto start = std::chrono::steady_clock::now();
    httplib::Client waiting(server.url());
    waiting.set_read_timeout(15);
    ExpectRefusal(waiting.Post("/api/players/getPlayerData", bearer, "social_id=1001", kForm), 503,
                  "no connection free");
    // Six seconds is less than the eight the lock is held for: the server has to give up waiting
    // for a connection by itself.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 6.0)
        << "seconds: it answers rather than hangs";
    // The slow pull ends once the lock is released, and the holder when its psql exits. After both
    // joins the table and the connection are free, so the last pull must succeed on the same
    // server.
    slow.join();
    holder.join();
    auto after = client.Post("/api/players/getPlayerData", bearer, "social_id=1001", kForm);
    ASSERT_TRUE(after) << "no answer once the table was free: "
                       << httplib::to_string(after.error());
    EXPECT_EQ(after->status, 200);
}

}  // namespace
