// Frame overhead of the engine core: 2,000 objects each carrying one component that updates
// every frame, against the 0.5 ms budget and against the same updates called in a bare loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "support/Summary.h"

namespace {

constexpr int kObjects = 2000;
constexpr double kBudgetMs = 0.5;

// The work sits in the non-virtual Spin so that the engine's frame and the bare loop run the same
// body, and their ratio shows what the engine adds around it.
class Spinner : public engine::Component {
  public:
    float angle = 0;
    void Update() override { Spin(); }
    void Spin() {
        angle += 1.5f;
        // One subtraction is enough because a call adds only 1.5: 360 stays as it is, and 361.5
        // becomes 1.5.
        if (angle > 360) angle -= 360;
        transform().localRotation = angle;
    }
};

void BM_EngineFrame2000(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kObjects; ++i) engine.CreateObject("spinner")->AddComponent<Spinner>();
    // Run before timing starts, so one-time work on the new objects stays out of the figure.
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.counters["ms/frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Keep microseconds here and on the bare loop: main divides by 1000 to print milliseconds.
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

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithSummary(argc, argv, [](const bench::Times& times) {
        const double frameUs = times("EngineFrame"), bareUs = times("BareLoop");
        // bareUs is a divisor below, so without two positive times there is no summary. For
        // example, 250 us prints as 0.250 ms, 0.50 of the budget.
        if (frameUs <= 0 || bareUs <= 0) return;
        std::printf(
            "\nengine frame with %d updating components: %.3f ms (budget %.1f ms: %.2f of it)\n",
            kObjects, frameUs / 1000.0, kBudgetMs, frameUs / 1000.0 / kBudgetMs);
        std::printf("engine frame / bare loop of the same updates: %.2fx\n", frameUs / bareUs);
    });
}
