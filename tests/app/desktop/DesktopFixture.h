// A headless run of the whole game in this process, as the binary has it (every module,
// scene and template; a software renderer), over a data folder that outlives it, so a test
// can quit the game and start it again on the same stored settings.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerGestures.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiModule.h"
#include "platform/log.h"
#include "platform/services.h"
#include "screens/stack/StackManager.h"
#include "support/ScreenBox.h"

namespace desktop_test {

class GameSession {
  public:
    /// The game started on dataDir with scene loaded, on a screen of size pixels, offline
    /// (no ads, logins or sync) unless asked.
    GameSession(const std::string& dataDir, const std::string& scene,
                engine::Vec2 size = {1280, 720}, bool offline = true)
        : services(dataDir, offline), runner(engine, {}, {}) {
        app::Options options;
        options.headless = true;
        options.width = static_cast<int>(size.x);
        options.height = static_cast<int>(size.y);
        content::RegisterContent(engine);
        app::InstallModules(engine, options, runner.hooks());
        app::InstallReplays(engine);
        engine.LoadSceneNow(scene);
        Frames(2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
    engine::Input& input() { return *engine::Input::Of(engine); }
    engine::FocusNavigator& navigator() { return engine::UiModule::Of(engine)->navigator(); }

    /// The name of the focused control, or "(none)".
    std::string Focused() {
        engine::Selectable* s = navigator().focused();
        return s ? s->gameObject()->name : "(none)";
    }
    /// The open screens, bottom first.
    std::vector<std::string> Stack() { return StackManager::Instance()->Names(); }

    /// The topmost element called name, or null.
    engine::GameObject* Element(const std::string& name) {
        return engine::UiModule::Of(engine)->FindElement(name);
    }
    /// A finger taps the centre of the element called name (which must be there).
    void Tap(const std::string& name) {
        engine::GameObject* e = Element(name);
        ASSERT_NE(e, nullptr) << name;
        const auto b = testing_support::ScreenBox::Of(e);
        ASSERT_TRUE(engine.GetModule<engine::PointerGestures>()->Tap(
            {(b.left + b.right) / 2, (b.top + b.bottom) / 2}));
    }

    /// A key pressed and let go, and the frames its press and click take.
    void Key(engine::Key key) {
        input().InjectKeyPress(key);
        Frames(3);
    }
    /// A controller button pressed and let go, and the frames its press and click take.
    void Pad(engine::PadButton button) {
        input().InjectPadPress(button);
        Frames(3);
    }

    platform::LogCapture log;
    platform::Services services;  // outlives the engine, as in the game
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(60)};
    app::Runner runner;
};

}  // namespace desktop_test
