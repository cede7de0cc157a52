// The load test of hilldash-server (run by scripts/load-test, not by make bench): N simulated
// players, each logging in with a simulated provider's proof, pulling, and pushing three
// records, over C concurrent connections, against the servers at the addresses given; then
// the same connections against a fixed-answer server of the same HTTP library, the baseline,
// which this program also serves (in a process of its own, so that it runs on the cores the
// game server had). Prints one row per endpoint: requests per second, p50 and p99 latency,
// errors, and the ratio of its rate to the baseline's.
//   bench_server_load --serve-fixed     prints "fixed answer on URL", serves until killed
//   bench_server_load --label NAME --players N --connections C --baseline URL URL [URL...]
#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/sim/SimProofSigner.h"

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

struct Samples {
    std::vector<double> ms;
    int errors = 0;
    double seconds = 0;  // wall time the endpoint's requests took, summed over connections
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

const std::string kRecordTail =
    R"(,"stageUnlockedList":[0],"maxDistanceDic":{"MAX_0_0":120.5},"levelInStageDic":)"
    R"({"LEVEL_STAGE_0":1},"tuneCarDic":{"engine0":1},"coins":250,"nitro":1})";

std::string Record(int counter) {
    return R"({"carUnlockedList":[0],"gamePlayCounter":)" + std::to_string(counter) + kRecordTail;
}

// One connection's share of the players: each logs in, pulls and pushes three records.
void Drive(const std::string& url, int first, int step, int players, const std::string& label,
           std::map<std::string, Samples>& out, std::mutex& mutex) {
    static const auto signer =
        platform::sim::SimProofSigner::FromFile(platform::sim::SimProofSigner::DefaultKeyFile());
    httplib::Client client(url);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(10);
    std::map<std::string, Samples> mine;
    const auto timed = [&](const char* endpoint, auto request) {
        const auto start = Clock::now();
        httplib::Result res = request();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        Samples& s = mine[endpoint];
        s.ms.push_back(ms);
        s.seconds += ms / 1000;
        if (!res || res->status != 200) ++s.errors;
        return res;
    };
    for (int p = first; p < players; p += step) {
        const std::string id = label + "-" + std::to_string(p);
        const std::string proof = signer->FacebookAccessToken(
            id, platform::sim::SimProofSigner::kDefaultAppId, std::time(nullptr) + 3600);
        const std::string form = "identifier=P-" + id + "&name=P&email=p%40x.com&password=" + id +
                                 "&signinMethod=Facebook&appleId=null&contact=p%40x.com" +
                                 "&accessToken=" + proof;
        auto login = timed("login", [&] {
            return client.Post("/api/players/login", form, "application/x-www-form-urlencoded");
        });
        if (!login || login->status != 200) continue;
        const httplib::Headers bearer = {
            {"Authorization", "Bearer " + Json::parse(login->body)["jwt"].get<std::string>()}};
        timed("pull", [&] {
            return client.Post("/api/players/getPlayerData", bearer, "social_id=" + id,
                               "application/x-www-form-urlencoded");
        });
        for (int counter = 1; counter <= 3; ++counter)
            timed("push", [&] {
                return client.Post(
                    "/api/players/updatePlayerData", bearer,
                    R"({"data":)" + Record(counter) + R"(,"social_id":")" + id +
                        R"(","email":"p@x.com","name":"P","signinMethod":"Facebook",)"
                        R"("contact":"p@x.com"})",
                    "application/json");
            });
    }
    std::lock_guard lock(mutex);
    for (auto& [endpoint, s] : mine) {
        Samples& all = out[endpoint];
        all.ms.insert(all.ms.end(), s.ms.begin(), s.ms.end());
        all.errors += s.errors;
        all.seconds += s.seconds;
    }
}

// Serves a fixed answer as hilldash-server serves its endpoints (the same library, threads
// and connection settings) until the process is killed.
int ServeFixed() {
    httplib::Server fixed;
    fixed.new_task_queue = [] { return new httplib::ThreadPool(1024); };
    fixed.Post("/fixed", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"code":200,"message":"saved"})", "application/json");
    });
    fixed.set_tcp_nodelay(true);
    fixed.set_keep_alive_timeout(1);
    fixed.set_keep_alive_max_count(100);
    int listener = -1;
    fixed.set_socket_options([&listener](int sock) { listener = sock; });
    const int port = fixed.bind_to_any_port("127.0.0.1");
    if (listener >= 0) ::listen(listener, 4096);  // as hilldash-server's queue of connections
    std::printf("fixed answer on http://127.0.0.1:%d\n", port);
    std::fflush(stdout);
    return fixed.listen_after_bind() ? 0 : 1;
}

// The baseline's requests over connections (at least a few seconds' worth: a shorter run
// measures the machine's noise).
Samples Baseline(const std::string& url, int connections, int requests) {
    std::atomic<int> left{requests};
    Samples all;
    std::mutex mutex;
    std::vector<std::thread> drivers;
    for (int c = 0; c < connections; ++c)
        drivers.emplace_back([&] {
            httplib::Client client(url);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(10);
            Samples mine;
            while (left.fetch_sub(1) > 0) {
                const auto start = Clock::now();
                httplib::Result res = client.Post("/fixed", "x=1", "text/plain");
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                mine.ms.push_back(ms);
                mine.seconds += ms / 1000;
                if (!res || res->status != 200) ++mine.errors;
            }
            std::lock_guard lock(mutex);
            all.ms.insert(all.ms.end(), mine.ms.begin(), mine.ms.end());
            all.errors += mine.errors;
            all.seconds += mine.seconds;
        });
    for (auto& d : drivers) d.join();
    return all;
}

// An endpoint's rate as the connections saw it: its requests over the time they spent on it,
// times the connections working at once.
double Rate(const Samples& s, int connections) {
    return s.seconds > 0 ? static_cast<double>(s.ms.size()) / s.seconds * connections : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string label = "load", baselineUrl;
    int players = 1000, connections = 8;
    std::vector<std::string> urls;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--serve-fixed")
            return ServeFixed();
        else if (a == "--label" && i + 1 < argc)
            label = argv[++i];
        else if (a == "--players" && i + 1 < argc)
            players = std::atoi(argv[++i]);
        else if (a == "--connections" && i + 1 < argc)
            connections = std::atoi(argv[++i]);
        else if (a == "--baseline" && i + 1 < argc)
            baselineUrl = argv[++i];
        else
            urls.push_back(a);
    }
    if (urls.empty() || baselineUrl.empty() || players <= 0 || connections <= 0) {
        std::fprintf(stderr,
                     "usage: bench_server_load --serve-fixed\n"
                     "       bench_server_load --label NAME --players N --connections C "
                     "--baseline URL URL...\n");
        return 2;
    }
    std::map<std::string, Samples> samples;
    std::mutex mutex;
    const auto start = Clock::now();
    std::vector<std::thread> drivers;
    for (int c = 0; c < connections; ++c)
        drivers.emplace_back(
            Drive, urls[static_cast<size_t>(c) % urls.size()], c, connections, players,
            // Accounts of their own in every run: a run over the accounts
            // of another would push records older than the stored ones.
            label + "-" + std::to_string(players) + "x" + std::to_string(connections),
            std::ref(samples), std::ref(mutex));
    for (auto& d : drivers) d.join();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const Samples baseline = Baseline(baselineUrl, connections, std::max(50000, players * 5));
    const double baselineRate = Rate(baseline, connections);
    const auto row = [&](const char* endpoint, const Samples& s) {
        const double rate = Rate(s, connections);
        std::printf("| %s | %d | %d | %s | %.0f | %.2f | %.2f | %d | %.2f |\n", label.c_str(),
                    players, connections, endpoint, rate, Percentile(s.ms, 0.5),
                    Percentile(s.ms, 0.99), s.errors, baselineRate > 0 ? rate / baselineRate : 0);
    };
    for (const char* endpoint : {"login", "pull", "push"}) row(endpoint, samples[endpoint]);
    row("baseline", baseline);
    std::fflush(stdout);
    std::fprintf(stderr, "load-test: %s, %d players over %d connections in %.1f s\n", label.c_str(),
                 players, connections, wall);
    return 0;
}
