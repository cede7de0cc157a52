// The game headless in a data folder with every module installed, drawing on our software back
// end at 1280x720: what the benchmarks that time real race frames run.
#pragma once

#include <memory>
#include <string>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "platform/log.h"
#include "platform/services.h"

namespace bench {

struct HeadlessGame {
    /// bot: the autopilot drives.
    HeadlessGame(const std::string& dataDir, int fps, bool bot)
        : services(dataDir, true),
          engine(std::make_unique<engine::SimulatedClock>(fps)),
          runner(engine, {}, {}) {
        app::Options options;
        options.headless = true;
        options.bot = bot;
        options.width = 1280;
        options.height = 720;
        content::RegisterContent(engine);
        app::InstallModules(engine, options, runner.hooks());
        renderer = engine::Renderer::Of(engine);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
    platform::LogCapture quiet;
    platform::Services services;
    engine::Engine engine;
    app::Runner runner;
    engine::Renderer* renderer = nullptr;
};

}  // namespace bench
