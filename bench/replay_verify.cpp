// Verifying a recorded 60 s race headless, as `hilldash --replay FILE --headless` does: a fresh
// engine and scratch data folder seeded with the run's set-up, the stage loaded (without a
// renderer: nothing is drawn), the recorded inputs played on every physics step until the
// recorded end at the checking frame rate, the outcome compared. The run is the bot's first
// 60 s on "Level0", recorded at 60 fps with everything drawn, in the same binary first.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/ReplayRun.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "platform/log.h"
#include "platform/services.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplaySetup.h"
#include "support/BotMinute.h"

namespace {

app::Options Headless(bool bot) {
    app::Options options;
    options.headless = true;
    options.bot = bot;
    return options;
}

// `hilldash --replay FILE --headless`.
app::Options Checking() {
    app::Options options = Headless(false);
    options.replay = "minute.replay";
    return options;
}

double playSeconds = 0;  // the best time of the playback alone, after the stage is up

// One verification; the wall-clock seconds it took, or -1 when the run did not reproduce.
double VerifySeconds(const replay::Replay& run) {
    const auto start = std::chrono::steady_clock::now();
    bool reproduced = false;
    double played = 0;
    {
        app::ScratchFolder dir;
        platform::Services services(dir.path(), true);
        engine::Engine engine(
            std::make_unique<engine::SimulatedClock>(app::FramesPerSecond(Checking())));
        content::RegisterContent(engine);
        app::RunnerHooks hooks;
        app::InstallModules(engine, Checking(), hooks);
        replay::SeedProgress(run.setup);
        auto* player = engine.AddModule<replay::ReplayPlayer>(run);
        engine.LoadSceneNow("Level" + std::to_string(run.setup.stage));
        engine.Frame();
        const auto up = std::chrono::steady_clock::now();
        const double limit = app::PlaybackLimitSeconds(run);
        while (!player->outcome() && engine.time().realtimeSinceStartup < limit) engine.Frame();
        played = std::chrono::duration<double>(std::chrono::steady_clock::now() - up).count();
        reproduced = player->Reproduced();
    }
    if (reproduced) playSeconds = playSeconds == 0 ? played : std::min(playSeconds, played);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return reproduced ? seconds : -1;
}

replay::Replay minute;
double bestSeconds = 0;

void BM_VerifyReplay60s(benchmark::State& state) {
    for (auto _ : state) {
        const double s = VerifySeconds(minute);
        if (s < 0) {
            state.SkipWithError("the recorded minute did not reproduce");
            return;
        }
        state.SetIterationTime(s);
        bestSeconds = bestSeconds == 0 ? s : std::min(bestSeconds, s);
    }
}
BENCHMARK(BM_VerifyReplay60s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    platform::LogCapture quiet;
    minute = bench::RecordBotMinute();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bestSeconds > 0) {
        const double raced = minute.outcome.endStep * (minute.setup.stepMicros / 1e6);
        std::printf(
            "\nverifying a %.1f s replay (%d steps, %zu bytes) headless (best of 5): %.1f ms, "
            "%.0fx faster than real time (target >= 1000x)\n",
            raced, minute.outcome.endStep, replay::Encode(minute).size(), bestSeconds * 1000,
            raced / bestSeconds);
        std::printf(
            "of which the playback after the stage is up: %.1f ms, %.0fx faster than real "
            "time; a fresh engine, data folder and stage: %.1f ms\n",
            playSeconds * 1000, raced / playSeconds, (bestSeconds - playSeconds) * 1000);
    }
    return 0;
}
