// A whole 60 s headless race on "Level0" with the bot driving (the engine, the car, the race
// manager and its display, pickups, camera and effects), against the same bodies, fixtures and
// wheel joints cloned into a bare Box2D world and stepped 3,000 times, in the same binary.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/Modules.h"
#include "app/Options.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/log.h"
#include "platform/services.h"
#include "support/CloneWorld.h"
#include "support/FreshDir.h"

namespace {

constexpr int kFps = 60;
constexpr int kFrames = 60 * kFps;  // 60 s of race: 3,000 physics steps
// Must cover the same simulated time as kFrames: 3,600 frames at 60 fps are 60 s, and 60 s in
// steps of 0.02 s are 3,000.
constexpr int kSteps = 3000;

// Members are destroyed in reverse order: the engine first, then the services it runs on, then the
// log capture. Keep this order when adding members.
struct RaceRig {
    std::string dir = bench::FreshDir("hilldash-bench-race");
    platform::LogCapture quiet;
    std::unique_ptr<platform::Services> services;
    std::unique_ptr<engine::Engine> engine;

    RaceRig() {
        services = std::make_unique<platform::Services>(dir, true);
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::SimulatedClock>(kFps));
        content::RegisterContent(*engine);
        app::Options options;
        options.headless = true;
        options.bot = true;
        app::RunnerHooks hooks;
        app::InstallModules(*engine, options, hooks);
        engine->LoadSceneNow("Level0");
        // This frame also has to come before BareSeconds clones the world, or there would be no
        // bodies to copy. It runs ahead of both timers.
        engine->Frame();  // bodies enter the world on the first step
    }
};

// The clock starts once the rig is built and is read before the rig is destroyed, so only the
// frames count.
double RaceSeconds(int frames) {
    RaceRig rig;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) rig.engine->Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The rig only supplies the bodies. Its engine runs no more frames after the cloning, so the bot
// and the game components take no part in the timed steps, which use 8 velocity and 3 position
// iterations.
double BareSeconds() {
    RaceRig rig;
    auto world = bench::CloneWorld(engine::PhysicsWorld::Of(*rig.engine)->box2d());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) world->Step(0.02f, 8, 3);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Best times in seconds, filled by the benchmarks and read by main afterwards. Zero means not
// measured yet.
double raceSeconds = 0, bareSeconds = 0;

void BM_Race60s(benchmark::State& state) {
    for (auto _ : state) {
        const double s = RaceSeconds(kFrames);
        state.SetIterationTime(s);
        // The first run replaces the zero, later ones only lower it: 50, 47 and 49 ms leave 47.
        // The minimum is the run least disturbed by other load.
        raceSeconds = raceSeconds == 0 ? s : std::min(raceSeconds, s);
    }
}
// Manual time makes the library report the seconds set above, without the rig's building. The five
// iterations match the "best of 5" that main prints.
BENCHMARK(BM_Race60s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BareBox2dSameBodies(benchmark::State& state) {
    for (auto _ : state) {
        const double s = BareSeconds();
        state.SetIterationTime(s);
        bareSeconds = bareSeconds == 0 ? s : std::min(bareSeconds, s);
    }
}
BENCHMARK(BM_BareBox2dSameBodies)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark left out by a command-line filter keeps its zero, and then no ratio is printed.
    // With 0.05 s for the race and 0.04 s bare, the lines show 1200x real time and 1.25x.
    if (raceSeconds > 0 && bareSeconds > 0) {
        std::printf(
            "\n60 s bot race on Level0 (best of 5): %.1f ms, %.0fx faster than real time "
            "(target >= 1000x)\n",
            raceSeconds * 1000, 60.0 / raceSeconds);
        std::printf(
            "the same bodies in bare Box2D, 3000 steps: %.1f ms; whole race / bare physics: %.2fx "
            "(target <= 1.5x)\n",
            bareSeconds * 1000, raceSeconds / bareSeconds);
    }
    return 0;
}
