// The bot's first minute on the first stage, recorded at 60 fps with everything drawn and
// kept as a run stopped there: the run the replay benchmarks check.
#pragma once

#include <memory>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/ReplayRun.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "platform/services.h"
#include "replay/ReplayRecorder.h"

namespace bench {

inline replay::Replay RecordBotMinute() {
    constexpr int kFps = 60;
    constexpr double kRaceSeconds = 60;
    app::ScratchFolder dir;
    platform::Services services(dir.path(), true);
    engine::Engine engine(std::make_unique<engine::SimulatedClock>(kFps));
    content::RegisterContent(engine);
    app::Options options;
    options.headless = true;
    options.bot = true;
    app::RunnerHooks hooks;
    app::InstallModules(engine, options, hooks);
    auto* recorder = engine.AddModule<replay::ReplayRecorder>();
    engine.LoadSceneNow("Level0");
    while (engine.time().realtimeSinceStartup < kRaceSeconds) engine.Frame();
    recorder->KeepUnfinished();
    return recorder->run();
}

}  // namespace bench
