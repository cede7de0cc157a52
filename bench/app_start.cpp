// Start to the home scene, headless and warm (the data folder and the language files are
// there from an earlier start): a fresh engine with the game's modules and content runs the
// loading scene until "Home" is up, beside building "Home" directly in the same process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "platform/services.h"
#include "support/FreshDir.h"
#include "support/Summary.h"

namespace {

// A new player's folder for the first start; every later start finds it as the last one left it.
const std::string& Folder() {
    static const std::string dir = bench::FreshDir("hilldash-bench-start");
    return dir;
}

// One start of the game from scene; returns the frames it took until "Home" was loaded.
int Start(const std::string& scene) {
    platform::Services services{Folder(), true};  // outlives the engine
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(60)};
    app::Runner runner{engine, {}, {}};
    app::Options options;
    options.headless = true;
    content::RegisterContent(engine);
    app::InstallModules(engine, options, runner.hooks());
    engine.LoadSceneNow(scene);
    int frames = 0;
    while (engine.activeSceneName() != "Home" && frames < 10) {
        engine.Frame();
        ++frames;
    }
    engine.Frame();  // the first frame of the home scene
    return frames;
}

void BM_StartThroughLoadingToHome(benchmark::State& state) {
    Start("Loading");  // warm: the data folder and the parsed language files exist
    for (auto _ : state) benchmark::DoNotOptimize(Start("Loading"));
}
BENCHMARK(BM_StartThroughLoadingToHome)->Unit(benchmark::kMillisecond);

void BM_StartStraightIntoHome(benchmark::State& state) {
    Start("Home");
    for (auto _ : state) benchmark::DoNotOptimize(Start("Home"));
}
BENCHMARK(BM_StartStraightIntoHome)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithSummary(argc, argv, [](const bench::Times& times) {
        const double loading = times("ThroughLoading"), home = times("StraightIntoHome");
        if (loading > 0 && home > 0)
            std::printf(
                "\nstart to Home through the loading scene: %.1f ms (target at most 50 ms); "
                "%.2fx building Home directly\n",
                loading, loading / home);
    });
}
