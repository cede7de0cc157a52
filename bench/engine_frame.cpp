// Frame overhead of the engine core: 2,000 objects each carrying one component that updates
// every frame, against the 0.5 ms budget and against the same updates called in a bare loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace {

constexpr int kObjects = 2000;
constexpr double kBudgetMs = 0.5;

class Spinner : public engine::Component {
public:
    float angle = 0;
    void Update() override { Spin(); }
    void Spin() {
        angle += 1.5f;
        if (angle > 360) angle -= 360;
        transform().localRotation = angle;
    }
};

void BM_EngineFrame2000(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kObjects; ++i)
        engine.CreateObject("spinner")->AddComponent<Spinner>();
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.counters["ms/frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame2000)->Unit(benchmark::kMicrosecond);

void BM_BareLoop2000(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kObjects; ++i)
        spinners.push_back(engine.CreateObject("spinner")->AddComponent<Spinner>());
    for (auto _ : state)
        for (Spinner* s : spinners) s->Spin();
}
BENCHMARK(BM_BareLoop2000)->Unit(benchmark::kMicrosecond);

// Prints the figures the targets are stated in, from one side-by-side measurement.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const double us = r.GetAdjustedRealTime();
            if (r.benchmark_name().find("EngineFrame") != std::string::npos) frameUs_ = us;
            if (r.benchmark_name().find("BareLoop") != std::string::npos) bareUs_ = us;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (frameUs_ <= 0 || bareUs_ <= 0) return;
        std::printf("\nengine frame with %d updating components: %.3f ms (budget %.1f ms: %.2f of it)\n",
                    kObjects, frameUs_ / 1000.0, kBudgetMs, frameUs_ / 1000.0 / kBudgetMs);
        std::printf("engine frame / bare loop of the same updates: %.2fx\n", frameUs_ / bareUs_);
    }

private:
    double frameUs_ = 0;
    double bareUs_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
