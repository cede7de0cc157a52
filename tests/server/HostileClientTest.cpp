// Clients that do not play fair, against the real server on loopback: bodies larger than the
// limit however they are sent (chunked, compressed), slow and silent connections, a stop among
// them, texts that are not UTF-8, and logins by the thousand.
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "ServerTestSupport.h"

namespace {

using namespace servertest;
using Clock = std::chrono::steady_clock;

// How much more memory the server may hold after the oversized bodies. AddressSanitizer keeps
// freed memory aside (256 MiB) before it reuses it, so there the figure says little.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kBodySlackKiB = 320 * 1024;
#else
constexpr long kBodySlackKiB = 32 * 1024;
#endif

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// size bytes of zeros, gzip-compressed.
std::string GzipOfZeros(size_t size) {
    const std::string command = "head -c " + std::to_string(size) + " /dev/zero | gzip -c";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buf[65536];
    for (size_t n; pipe && (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    if (pipe) pclose(pipe);
    return out;
}

std::string Head(const std::string& path, const std::string& token, const std::string& extra) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
           "\r\nContent-Type: application/json\r\n" + extra + "\r\n";
}

int StatusOf(const std::string& answer) {
    return answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

TEST_P(ServerTest, ABodyOverTheLimitIsRefusedAsItArrives) {
    const std::string token = Login("1001", "Facebook");
    ASSERT_FALSE(token.empty());
    const long before = ResidentKiB(server.pid());
    const int port = PortOf(server.url());

    // 256 MiB in chunks of 1 MiB: the server stops reading past its limit.
    RawConnection chunked(port);
    ASSERT_TRUE(chunked.Send(
        Head("/api/players/updatePlayerData", token, "Transfer-Encoding: chunked\r\n")));
    const std::string chunk = "100000\r\n" + std::string(1 << 20, ' ') + "\r\n";
    int sent = 0;
    while (sent < 256 && chunked.Send(chunk)) ++sent;
    EXPECT_LT(sent, 256) << "the server closed the connection";
    EXPECT_EQ(StatusOf(chunked.Receive(2)), 413);

    // 200 MB of zeros in 200 KB of gzip: refused once the inflated bytes pass the limit.
    const std::string bomb = GzipOfZeros(200'000'000);
    ASSERT_GT(bomb.size(), 1000u);
    RawConnection gzip(port);
    ASSERT_TRUE(gzip.Send(
        Head("/api/players/updatePlayerData", token,
             "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(bomb.size()) + "\r\n") +
        bomb));
    EXPECT_EQ(StatusOf(gzip.Receive(3)), 413);

    // A declared length over the limit is refused before a byte of it is read.
    RawConnection declared(port);
    ASSERT_TRUE(declared.Send(
        Head("/api/players/updatePlayerData", token, "Content-Length: 536870912\r\n")));
    EXPECT_EQ(StatusOf(declared.Receive(2)), 413);

    // Without a token nothing of the body is wanted at all.
    RawConnection anonymous(port);
    ASSERT_TRUE(anonymous.Send(
        Head("/api/players/updatePlayerData", "nope", "Transfer-Encoding: chunked\r\n")));
    EXPECT_EQ(StatusOf(anonymous.Receive(2)), 401);

    EXPECT_LT(ResidentKiB(server.pid()) - before, kBodySlackKiB) << "KiB more resident memory";
    EXPECT_EQ(Pull(token, "1001")->status, 200) << "and it serves on";
}

TEST_P(ServerTest, SlowAndSilentClientsKeepNoOneOut) {
    const int port = PortOf(server.url());
    std::vector<std::unique_ptr<RawConnection>> silent, slow;
    for (int i = 0; i < 400; ++i) silent.push_back(std::make_unique<RawConnection>(port));
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        slow.back()->Send("P");
    }
    // The slow ones go on sending a byte of their head now and then.
    std::atomic<bool> done{false};
    std::thread dripping([&] {
        while (!done) {
            for (auto& c : slow) c->Send("O");
            for (int i = 0; i < 15 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    for (int round = 0; round < 8; ++round) {
        const auto start = Clock::now();
        auto res = Client().Post("/api/players/login", LoginForm("1001", "Facebook"), kForm);
        ASSERT_TRUE(res) << "round " << round;
        EXPECT_EQ(res->status, 200);
        EXPECT_LT(SecondsSince(start), 1.0) << "a login among slow clients, round " << round;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    done = true;
    dripping.join();
    // Past the deadline of a request's head, the slow clients have been let go.
    int closed = 0;
    for (auto& c : slow)
        if (!c->Send("ST /") || !c->Send("x")) ++closed;
    for (auto& c : slow) c->Receive(0.2);
    for (auto& c : slow)
        if (!c->Send("y")) ++closed;
    EXPECT_GT(closed, 0) << "slow clients closed";
}

TEST_P(ServerTest, SigtermStopsItAmongSlowClients) {
    const std::string token = Login("1001", "Facebook");
    const int port = PortOf(server.url());
    std::vector<std::unique_ptr<RawConnection>> clients;
    for (int i = 0; i < 20; ++i) {
        clients.push_back(std::make_unique<RawConnection>(port));
        clients.back()->Send(
            i % 2 ? "POST /api/players/login HTTP/1.1\r\nHost: x\r\nX-Slow: "
                  : Head("/api/players/updatePlayerData", token, "Content-Length: 60000\r\n") +
                        "{\"data\":");
    }
    // They go on sending a byte now and then, for longer than a stop may take.
    std::atomic<bool> done{false};
    std::thread dripping([&] {
        for (int i = 0; i < 40 && !done; ++i) {
            for (auto& c : clients) c->Send(" ");
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto start = Clock::now();
    const int code = server.Stop();
    EXPECT_LT(SecondsSince(start), 5.0) << "seconds to stop";
    EXPECT_EQ(code, 0);
    done = true;
    dripping.join();
}

TEST_P(ServerTest, TextsThatAreNotUtf8AreRefusedInEveryField) {
    const std::string token = Login("1001", "Facebook");
    const std::string fields[] = {"identifier", "name", "email", "contact", "appleId"};
    for (const std::string& field : fields) {
        std::string form = LoginForm("1001", "Facebook");
        const size_t at = form.find(field + "=") + field.size() + 1;
        form.insert(at, "%FF%FE");
        ExpectRefusal(Client().Post("/api/players/login", form, kForm), 400, "login " + field);
    }
    ExpectRefusal(
        Client().Post("/api/players/getPlayerData", {{"Authorization", "Bearer " + token}},
                      "social_id=1001&name=%C0%AF", kForm),
        400, "pull name (an overlong form)");
    for (const std::string member : {"name", "email", "contact"}) {
        Json body = Json::parse(PushBody("1001", "Facebook"));
        body[member] = "@";
        std::string text = body.dump();
        text.insert(text.find("\"@\"") + 1, "\xED\xA0\x80");  // a surrogate
        ExpectRefusal(Push(token, text), 400, "push " + member);
    }
    // The account still logs in, pulls and pushes.
    const std::string again = Login("1001", "Facebook");
    EXPECT_EQ(Pull(again, "1001")->status, 200);
    EXPECT_EQ(Push(again, PushBody("1001", "Facebook"))->status, 200);
}

// The value of a counter line in the metrics text (0 when absent).
long Counter(const std::string& metrics, const std::string& name) {
    const size_t at = metrics.find(name + " ");
    return at == std::string::npos ? 0 : std::stol(metrics.substr(at + name.size() + 1));
}

// On PostgreSQL the logins go to two processes on one database in turn: the limits hold over
// both, as over one.
class LoginLimitTest : public ::testing::TestWithParam<Backend> {};
INSTANTIATE_TEST_SUITE_P(Backends, LoginLimitTest,
                         ::testing::Values(Backend::sqlite, Backend::postgresql), BackendName);

TEST_P(LoginLimitTest, LoginsAreRateLimitedPerAddressAndPerAccountOverEveryProcess) {
    TempDir tmp;
    const std::string db = FreshStore(GetParam(), tmp);
    const std::vector<std::string> options = {
        "--logins-per-minute", "6", "--account-logins-per-minute", "3", "--token-key",
        tmp / "token.key"};
    std::vector<std::unique_ptr<ServerProcess>> servers;
    servers.push_back(std::make_unique<ServerProcess>(db, options));
    if (GetParam() == Backend::postgresql)
        servers.push_back(std::make_unique<ServerProcess>(db, options));
    for (const auto& server : servers) ASSERT_FALSE(server->url().empty()) << server->output();
    size_t turn = 0;
    const auto login = [&](const std::string& id) {
        httplib::Client client(servers[turn++ % servers.size()]->url());
        return client.Post("/api/players/login", LoginForm(id, "Facebook"), kForm);
    };
    std::vector<int> statuses;
    for (int i = 0; i < 4; ++i) statuses.push_back(login("1001")->status);
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 429})) << "one account";
    for (const std::string id : {"1002", "1003"}) EXPECT_EQ(login(id)->status, 200);
    ExpectRefusal(login("1004"), 429, "the seventh login from one address in a minute");
    ExpectRefusal(httplib::Client(servers[turn++ % servers.size()]->url())
                      .Post("/api/players/login", "identifier=1005", kForm),
                  429, "a malformed login from an address out of logins");
    long account = 0, address = 0;
    for (const auto& server : servers) {
        const std::string metrics = httplib::Client(server->url()).Get("/metrics")->body;
        account +=
            Counter(metrics, R"(hilldash_refused_logins_total{reason="rate_limited_account"})");
        address +=
            Counter(metrics, R"(hilldash_refused_logins_total{reason="rate_limited_address"})");
    }
    EXPECT_EQ(account, 1);
    EXPECT_EQ(address, 2);
}

}  // namespace
