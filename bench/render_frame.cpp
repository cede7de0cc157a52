// One software-rendered 1280x720 race frame of "Level0" with the bot driving (sky, scenery,
// ground, coins, the car with its dust and smoke, the race display), against the 4 ms budget,
// beside the bare cost of drawing only the ground's textured polygons with the same back end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/Renderer.h"
#include "platform/log.h"
#include "platform/services.h"
#include "support/FreshDir.h"

namespace {

constexpr double kBudgetMs = 4.0;
constexpr int kSettleFrames = 600;  // ten seconds: the bot is under way, dust and smoke are out

// The first stage in a headless engine with every module and the bot driving, its renderer
// on our software back end at 1280x720, after the race has run for a while.
struct Race {
    Race() : engine(std::make_unique<engine::SimulatedClock>(60)), runner(engine, {}, {}) {
        app::Options options;
        options.headless = true;
        options.bot = true;
        options.width = 1280;
        options.height = 720;
        content::RegisterContent(engine);
        app::InstallModules(engine, options, runner.hooks());
        renderer = engine::Renderer::Of(engine);
        engine.LoadSceneNow("Level0");
        for (int i = 0; i < kSettleFrames; ++i) engine.Frame();
    }
    std::string dir = bench::FreshDir("hilldash-bench-render");
    platform::LogCapture quiet;
    platform::Services services{dir, true};  // before the engine: it outlives it
    engine::Engine engine;
    app::Runner runner;
    engine::Renderer* renderer = nullptr;
};

void BM_RaceFrame(benchmark::State& state) {
    Race race;
    for (auto _ : state) race.renderer->DrawFrame();
}
BENCHMARK(BM_RaceFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_TerrainPolygonOnly(benchmark::State& state) {
    Race race;
    engine::RenderBackend& backend = race.renderer->backend();
    engine::Camera* camera = race.renderer->mainCamera();
    engine::GameObject* ground = race.engine.Find("GroundArt");
    if (!camera || !ground) {
        state.SkipWithError("the stage has no camera or ground");
        return;
    }
    const auto pieces = ground->GetComponentsInChildren<engine::PolygonRenderer>();
    for (auto _ : state) {
        backend.BeginFrame(camera->backgroundColor);
        for (engine::PolygonRenderer* piece : pieces) piece->DrawWorld(*camera, backend);
        backend.EndFrame();
    }
}
BENCHMARK(BM_TerrainPolygonOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Prints the medians side by side, from the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.aggregate_name != "median") continue;
            const double ms = r.GetAdjustedRealTime();
            if (r.benchmark_name().find("RaceFrame") != std::string::npos) frameMs_ = ms;
            if (r.benchmark_name().find("TerrainPolygonOnly") != std::string::npos) terrainMs_ = ms;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (frameMs_ <= 0 || terrainMs_ <= 0) return;
        std::printf(
            "\nsoftware 1280x720 race frame, median: %.3f ms (budget %.1f ms: %.2f of it)\n",
            frameMs_, kBudgetMs, frameMs_ / kBudgetMs);
        std::printf("terrain polygons alone, median: %.3f ms; whole frame / terrain alone: %.2fx\n",
                    terrainMs_, frameMs_ / terrainMs_);
    }

private:
    double frameMs_ = 0;
    double terrainMs_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
