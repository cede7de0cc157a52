// Start to the home scene: building the garage and running its first frame in a headless
// engine with every module, against the 50 ms budget; beside it, painting one car's race body
// (the largest piece of art the garage shows) and a software-rendered 1280x720 garage frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "content/Content.h"
#include "content/GameCatalog.h"
#include "content/cars/CarArt.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "platform/services.h"
#include "support/FreshDir.h"
#include "support/Summary.h"

namespace {

constexpr double kBudgetMs = 50.0;

// The runner is built on the engine, so the engine is declared first and destroyed last. Each
// benchmark creates its Services before a Game, so that they also outlive it.
struct Game {
    Game() : engine(std::make_unique<engine::SimulatedClock>(60)), runner(engine, {}, {}) {
        app::Options options;
        options.headless = true;
        content::RegisterContent(engine);
        app::InstallModules(engine, options, runner.hooks());
    }
    engine::Engine engine;
    app::Runner runner;
};

void BM_StartToHome(benchmark::State& state) {
    // The folder is made fresh once per call, outside the timed loop: later iterations find what
    // earlier ones left in it.
    platform::Services services(bench::FreshDir("hilldash-bench-home"), true);
    for (auto _ : state) {
        // Built and destroyed inside the loop, so registering the content, installing the modules
        // and tearing the engine down all count towards the start time.
        Game game;
        game.engine.LoadSceneNow("Home");
        game.engine.Frame();
    }
}
// The repetition count becomes part of the reported name, and main looks up "repeats:5_median".
// Change the two together, or the lookup no longer matches.
BENCHMARK(BM_StartToHome)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A software-rendered 1280x720 frame of the garage once every picture is painted.
void BM_HomeFrame(benchmark::State& state) {
    platform::Services services(bench::FreshDir("hilldash-bench-home"), true);
    Game game;
    game.engine.LoadSceneNow("Home");
    // Sixty frames are one second on the 60 fps simulated clock, run before timing.
    for (int i = 0; i < 60; ++i) game.engine.Frame();
    engine::Renderer* renderer = engine::Renderer::Of(game.engine);
    // Only drawing is timed. No engine frame runs in between, so the scene is not advanced from
    // one iteration to the next.
    for (auto _ : state) renderer->DrawFrame();
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PaintOneCarBody(benchmark::State& state) {
    platform::Services services(bench::FreshDir("hilldash-bench-home"), true);
    Game game;
    const content::CarInfo& car = *content::GameCatalog::Get().Car(0);
    engine::Renderer* renderer = engine::Renderer::Of(game.engine);
    for (auto _ : state) {
        // Drops the pictures kept from the last iteration, so that Body has to paint again instead
        // of reusing one. The clearing itself is timed too.
        renderer->textures().Clear();
        benchmark::DoNotOptimize(content::CarArt::Body(game.engine, car));
    }
}
BENCHMARK(BM_PaintOneCarBody)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithSummary(argc, argv, [](const bench::Times& t) {
        const double start = t("StartToHome/repeats:5_median"),
                     body = t("PaintOneCarBody/repeats:5_median");
        const double frame = t("HomeFrame/repeats:5_median");
        // All three medians are needed, and body is also a divisor. The times are in milliseconds,
        // the unit the benchmarks set: a 25 ms start prints as 0.50 of the budget.
        if (start <= 0 || body <= 0 || frame <= 0) return;
        std::printf(
            "\nstart to the home scene (built, first frame run), median: %.2f ms (budget %.0f ms: "
            "%.2f of it)\n",
            start, kBudgetMs, start / kBudgetMs);
        std::printf("one car body painted, median: %.2f ms; start / one body: %.1fx\n", body,
                    start / body);
        std::printf(
            "software 1280x720 garage frame, median: %.2f ms (the race frame's budget is 4 ms: "
            "%.2f of it)\n",
            frame, frame / 4.0);
    });
}
