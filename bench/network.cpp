// The game server client against the reference server on loopback, in one process:
//  - push and pull sequences (the game's own: client, routines, HTTP pump, JSON), median and
//    p99 over 1,000 each, beside a bare blocking libcurl POST of the same record;
//  - the frame loop while 20 requests are in flight: the longest frame, and the longest time a
//    frame spends on the network (the HTTP pump of the completion step).
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "online/InstallServerServices.h"
#include "online/OrvServerParsingService.h"
#include "platform/services.h"
#include "platform/sim/SimProofSigner.h"
#include "support/ServerProcess.h"  // the tests' own, tests/support

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of this thread in milliseconds: the work a step did, without the time the shared
// machine gave to others.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

const SocialAccount kPlayer{"1001", "Ann", "ann@example.com", "Facebook"};

OrvData SampleRecord() {
    OrvData d = OrvData{}.WithAllCollections();
    d.gamePlayCounter = 40;
    d.coins = 1234;
    d.carUnlockedList = {0, 1, 2, 3};
    d.stageUnlockedList = {0, 1};
    for (int car = 0; car < 4; ++car)
        for (int stage = 0; stage < 2; ++stage)
            (*d.maxDistanceDic)["MAX_" + std::to_string(car) + "_" + std::to_string(stage)] =
                100.5f * static_cast<float>(car + stage + 1);
    for (const char* tune : {"engine", "suspension", "fuel", "speed"})
        (*d.tuneCarDic)[std::string(tune) + "1"] = 2;
    return d;
}

class Game {
  public:
    Game(const std::string& dataDir, const std::string& url) : services(dataDir, false) {
        gameSystem = engine.CreateObject("GameSystem");
        client = online::MakeServerParsingService(*gameSystem, {.rootApi = url});
        // The simulated Facebook's proof, which the benchmark's server trusts.
        client->SetLoginProofSource([](const std::string&, const std::string& id) {
            static const auto signer = platform::sim::SimProofSigner::FromFile(
                platform::sim::SimProofSigner::DefaultKeyFile());
            return std::optional<std::string>(signer->FacebookAccessToken(
                id, platform::sim::SimProofSigner::kDefaultAppId, std::time(nullptr) + 3600));
        });
    }
    platform::Services services;
    engine::Engine engine;
    engine::GameObject* gameSystem = nullptr;
    OrvServerParsingService* client = nullptr;

    // One frame: the engine's steps (the routines that read the answers among them), then
    // the completion step's HTTP pump; wall time of the whole, and CPU time of the pump.
    void Frame(double* frameMs = nullptr, double* frameCpuMs = nullptr,
               double* pumpCpuMs = nullptr) {
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        engine.Frame();
        const double cpu = ThreadCpuMs();
        services.http().Pump();
        const double cpuEnd = ThreadCpuMs();
        if (pumpCpuMs) *pumpCpuMs = cpuEnd - cpu;
        if (frameCpuMs) *frameCpuMs = cpuEnd - cpuStart;
        if (frameMs) *frameMs = Ms(Clock::now() - start);
    }
    template <class Done>
    void RunUntil(Done done) {
        while (!done()) {
            Frame();
            services.http().WaitForActivity(1);
        }
    }
};

std::vector<double> PushSequences(Game& game, int count) {
    std::vector<double> times;
    const OrvData record = SampleRecord();
    for (int i = 0; i < count; ++i) {
        bool done = false;
        const auto start = Clock::now();
        game.client->ValidateTokenAndPushData(kPlayer.userId, kPlayer.name, kPlayer.email,
                                              kPlayer.signinMethod, record,
                                              [&](bool) { done = true; });
        game.RunUntil([&] { return done; });
        times.push_back(Ms(Clock::now() - start));
    }
    return times;
}

std::vector<double> PullSequences(Game& game, int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        bool done = false;
        const auto start = Clock::now();
        game.client->ValidateTokenAndGetDataFromServer(
            kPlayer.userId, kPlayer.name, kPlayer.email, kPlayer.signinMethod,
            [&](std::optional<OrvData>) { done = true; });
        game.RunUntil([&] { return done; });
        times.push_back(Ms(Clock::now() - start));
    }
    return times;
}

size_t IgnoreBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

// The same push request sent with a blocking libcurl call on one kept connection.
std::vector<double> BarePosts(const std::string& url, const std::string& token, int count) {
    OrvDataPlayerModel model;
    model.data = SampleRecord();
    model.social_id = kPlayer.userId;
    model.email = kPlayer.email;
    model.name = kPlayer.name;
    model.signinMethod = kPlayer.signinMethod;
    model.contact = ContactFor(kPlayer.email);
    const std::string body = model.ToJson().dump();
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Cookie: Mwa xpjrlyb vpvmrs");
    headers = curl_slist_append(headers, ("Authorization: Bearer " + token).c_str());
    headers = curl_slist_append(headers, "Expect:");
    const std::string target = url + OrvAPIConstant::URL_UPDATE_PLAYER_DATA;
    curl_easy_setopt(easy, CURLOPT_URL, target.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &IgnoreBody);
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        curl_easy_perform(easy);
        times.push_back(Ms(Clock::now() - start));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return times;
}

struct InFlight {
    std::vector<double> frames;     // wall milliseconds of each frame
    std::vector<double> frameCpus;  // CPU milliseconds of each frame
    std::vector<double> pumps;      // CPU milliseconds of each frame's HTTP pump
};

// Rounds of 20 requests started at once (10 pushes, 10 pulls); the loop runs frames as a game
// does, sleeping on the sockets between them (as it would wait for the display), every frame
// timed until all 20 have ended.
InFlight TwentyInFlight(Game& game, int rounds) {
    InFlight out;
    const OrvData record = SampleRecord();
    for (int round = 0; round < rounds; ++round) {
        int done = 0;
        for (int i = 0; i < 10; ++i) {
            game.client->ValidateTokenAndPushData(kPlayer.userId, kPlayer.name, kPlayer.email,
                                                  kPlayer.signinMethod, record,
                                                  [&](bool) { ++done; });
            game.client->ValidateTokenAndGetDataFromServer(kPlayer.userId, kPlayer.name,
                                                           kPlayer.email, kPlayer.signinMethod,
                                                           [&](std::optional<OrvData>) { ++done; });
        }
        while (done < 20) {
            double frame = 0, frameCpu = 0, pump = 0;
            game.Frame(&frame, &frameCpu, &pump);
            out.frames.push_back(frame);
            out.frameCpus.push_back(frameCpu);
            out.pumps.push_back(pump);
            game.services.http().WaitForActivity(1);
        }
    }
    return out;
}

}  // namespace

int main() {
    const auto dir = std::filesystem::temp_directory_path() / "hilldash-bench-network";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    testing_support::ServerProcess server((dir / "server.db").string());
    if (server.url().empty()) {
        std::fprintf(stderr, "bench_network: the server did not start: %s\n",
                     server.output().c_str());
        return 1;
    }
    Game game((dir / "data").string(), server.url());
    PushSequences(game, 20);  // warm up: login, connections, caches
    PullSequences(game, 20);

    constexpr int kSequences = 1000;
    const auto pushes = PushSequences(game, kSequences);
    const auto pulls = PullSequences(game, kSequences);
    const auto bare = BarePosts(server.url(), game.client->ServerToken(), kSequences);
    const InFlight flight = TwentyInFlight(game, 50);

    const double pushMedian = Percentile(pushes, 0.5), bareMedian = Percentile(bare, 0.5);
    std::printf("push sequence: median %.3f ms, p99 %.3f ms over %d\n", pushMedian,
                Percentile(pushes, 0.99), kSequences);
    std::printf("pull sequence: median %.3f ms, p99 %.3f ms over %d\n", Percentile(pulls, 0.5),
                Percentile(pulls, 0.99), kSequences);
    std::printf("bare blocking libcurl POST of the same record: median %.3f ms, p99 %.3f ms\n",
                bareMedian, Percentile(bare, 0.99));
    std::printf("push sequence / bare libcurl POST (medians): %.2fx\n", pushMedian / bareMedian);
    const auto longestOf = [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    };
    const auto over = std::count_if(flight.frames.begin(), flight.frames.end(),
                                    [](double ms) { return ms > 2.0; });
    std::printf(
        "20 requests in flight, %zu frames: wall time median %.3f ms, p99.9 %.3f ms, longest "
        "%.3f ms (%zd frames over 2 ms)\n",
        flight.frames.size(), Percentile(flight.frames, 0.5), Percentile(flight.frames, 0.999),
        longestOf(flight.frames), over);
    std::printf(
        "  CPU time per frame: median %.3f ms, longest %.3f ms; of it the HTTP pump: "
        "median %.3f ms, longest %.3f ms\n",
        Percentile(flight.frameCpus, 0.5), longestOf(flight.frameCpus),
        Percentile(flight.pumps, 0.5), longestOf(flight.pumps));
    std::printf("longest frame CPU time with 20 requests in flight / 2 ms budget: %.2fx\n",
                longestOf(flight.frameCpus) / 2.0);
    server.Stop();
    std::filesystem::remove_all(dir);
    return 0;
}
