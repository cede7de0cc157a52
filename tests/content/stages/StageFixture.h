// A headless run of the game as the binary has it (software renderer, 1280x720 unless asked; user
// interface, physics, null audio) with every scene and template registered, in a fresh data
// folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "platform/services.h"
#include "support/TempDir.h"

namespace testing_support {

class StageFixture : public ::testing::Test {
  protected:
    TempDir dir;
    // Before the engine: the services outlive it, for the OnDisable/OnDestroy at teardown.
    platform::Services services{dir.path().string(), true};
    engine::Engine engine;
    app::Runner runner{engine, {}, {}};

    /// A run at fps frames a second of the simulated clock.
    explicit StageFixture(int fps = 60) : engine{std::make_unique<engine::SimulatedClock>(fps)} {}

    /// The autopilot drives (set before SetUp).
    bool bot = false;
    /// The screen, pixels (set before SetUp).
    int width = 1280, height = 720;

    void SetUp() override {
        app::Options options;
        options.headless = true;
        options.width = width;
        options.height = height;
        options.bot = bot;
        content::RegisterContent(engine);
        app::InstallModules(engine, options, runner.hooks());
    }

    engine::Renderer& renderer() { return *engine::Renderer::Of(engine); }

    /// Runs frames of the simulated clock.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
};

}  // namespace testing_support
