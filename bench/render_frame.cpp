// Software-rendered 1280x720 frames against the 4 ms median and 8 ms p99 budget:
// - every frame of a 60 s bot race on each stage (world and display), drawn one after the
//   other as the race runs: median and p99 per stage;
// - the busiest frame of each stage's race (the slowest of those), drawn again and again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "platform/log.h"
#include "support/FreshDir.h"
#include "support/HeadlessGame.h"
#include "support/Summary.h"

namespace {

constexpr double kMedianBudgetMs = 4.0;
constexpr double kP99BudgetMs = 8.0;
constexpr int kFps = 60;
constexpr int kRaceFrames = 60 * kFps;  // a 60 s race
constexpr int kStages = 4;

// A scene in a headless engine with every module (the bot driving), its renderer on our
// software back end at 1280x720, in a fresh data folder.
struct Scene : bench::HeadlessGame {
    explicit Scene(const std::string& name)
        : HeadlessGame(bench::FreshDir("hilldash-bench-render"), kFps, true) {
        engine.LoadSceneNow(name);
    }
};

std::string StageScene(int stage) {
    return "Level" + std::to_string(stage);
}

struct RaceFrames {
    std::vector<double> ms;  // each frame's drawing time, in race order
    int busiest = 0;         // the frame that took longest
};

// Draws every frame of a 60 s bot race on stage; the race itself is not timed.
RaceFrames DrawRace(int stage) {
    Scene race(StageScene(stage));
    RaceFrames out;
    out.ms.reserve(kRaceFrames);
    for (int i = 0; i < kRaceFrames; ++i) {
        race.engine.Frame();
        const auto start = std::chrono::steady_clock::now();
        race.renderer->DrawFrame();
        out.ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (out.ms.back() > out.ms[static_cast<size_t>(out.busiest)]) out.busiest = i;
    }
    return out;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

std::map<int, RaceFrames>& Races() {
    static std::map<int, RaceFrames> races;
    return races;
}

// Every frame of the stage's race, drawn once each; the iteration time is their median.
void BM_RaceFrames(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RaceFrames frames = DrawRace(stage);
        state.SetIterationTime(Percentile(frames.ms, 0.5) / 1000);
        Races()[stage] = std::move(frames);
    }
}
BENCHMARK(BM_RaceFrames)
    ->DenseRange(0, kStages - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The busiest frame of the stage's race: the race is replayed (headless runs repeat exactly)
// up to that frame, which is then drawn again and again.
void BM_BusiestRaceFrame(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    if (!Races().contains(stage)) Races()[stage] = DrawRace(stage);
    Scene race(StageScene(stage));
    race.Run(Races()[stage].busiest + 1);
    for (auto _ : state) race.renderer->DrawFrame();
}
BENCHMARK(BM_BusiestRaceFrame)
    ->DenseRange(0, kStages - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// "3.112 ms, 0.78 of the budget, met".
std::string AgainstBudget(double ms, double budget) {
    char text[96];
    std::snprintf(text, sizeof text, "%.3f ms, %.2f of the budget, %s", ms, ms / budget,
                  ms <= budget ? "met" : "MISSED");
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithSummary(argc, argv, [](const bench::Times& times) {
        std::printf(
            "\nsoftware 1280x720 race frames, world and display (budget: median %.0f ms, p99 %.0f "
            "ms):\n",
            kMedianBudgetMs, kP99BudgetMs);
        for (const auto& [stage, frames] : Races()) {
            const double median = Percentile(frames.ms, 0.5);
            const double p99 = Percentile(frames.ms, 0.99);
            const double busiest =
                times("BM_BusiestRaceFrame/" + std::to_string(stage) + "/repeats:5_median");
            std::printf(
                "  %s, %zu frames of a 60 s bot race: median %s; p99 %s; busiest frame %.3f ms, "
                "drawn again: %.3f ms\n",
                StageScene(stage).c_str(), frames.ms.size(),
                AgainstBudget(median, kMedianBudgetMs).c_str(),
                AgainstBudget(p99, kP99BudgetMs).c_str(),
                frames.ms[static_cast<size_t>(frames.busiest)], busiest);
        }
    });
}
