// What smooth shape edges cost: one software-rendered 1280x720 frame of each stage with the
// edges' fading fringes, against the same frame with hard edges, side by side in one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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

constexpr int kSettleFrames = 90;  // the car has landed and the camera has caught up

struct Stage : bench::HeadlessGame {
    explicit Stage(const std::string& scene)
        : HeadlessGame(bench::FreshDir("hilldash-bench-edges"), 60, false) {
        engine.LoadSceneNow(scene);
        Run(kSettleFrames);
    }
};

void BM_StageFrame(benchmark::State& state) {
    Stage stage("Level" + std::to_string(state.range(0)));
    stage.renderer->backend().smoothEdges = state.range(1) != 0;
    for (auto _ : state) stage.renderer->DrawFrame();
}
BENCHMARK(BM_StageFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"stage", "smooth"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same comparison with the two kinds of frame taken in turn, frame by frame, so a change in
// the machine's load between the runs above cannot lean the ratio one way.
void PrintInterleaved() {
    constexpr int kPairs = 60;
    for (int stage = 0; stage < 4; ++stage) {
        Stage s("Level" + std::to_string(stage));
        std::vector<double> smooth, hard;
        for (int i = 0; i < kPairs; ++i)
            for (bool on : {i % 2 == 0, i % 2 != 0}) {
                s.renderer->backend().smoothEdges = on;
                const auto start = std::chrono::steady_clock::now();
                s.renderer->DrawFrame();
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                (on ? smooth : hard).push_back(took.count());
            }
        const auto median = [](std::vector<double> v) {
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return v[v.size() / 2];
        };
        const double a = median(smooth), b = median(hard);
        std::printf(
            "Level%d interleaved: smooth edges %.3f ms, hard %.3f ms, smooth / hard: %.2fx\n",
            stage, a, b, a / b);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithSummary(argc, argv, [](const bench::Times& t) {
        for (int stage = 0; stage < 4; ++stage) {
            const std::string base = "BM_StageFrame/stage:" + std::to_string(stage);
            const double hard = t(base + "/smooth:0/repeats:5_median"),
                         smooth = t(base + "/smooth:1/repeats:5_median");
            if (hard > 0)
                std::printf("Level%d: smooth edges %.3f ms, hard %.3f ms, smooth / hard: %.2fx\n",
                            stage, smooth, hard, smooth / hard);
        }
        PrintInterleaved();
    });
}
