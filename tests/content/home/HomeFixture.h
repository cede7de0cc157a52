// The real home scene as the game builds it, on the simulated clock at 60 frames per second,
// with input, the user-interface module, tweens and pointer gestures, so tests tap and drag
// elements by name as a script does. Stage scenes are bare screen set-ups. The player's data
// lives in a temporary folder; analytics and the stand-ins' notes are read from the debug log.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/OrvGameSystem.h"
#include "content/SceneSetup.h"
#include "content/home/HomeScene.h"
#include "content/home/PurchaseConfirmTemplate.h"
#include "content/home/QuitConfirmTemplate.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerGestures.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "platform/log.h"
#include "platform/services.h"
#include "screens/stack/InputManager.h"
#include "screens/stack/StackManager.h"
#include "support/TempDir.h"

namespace home_test {

class HomeFixture : public ::testing::Test {
  protected:
    testing_support::TempDir dir;
    platform::Services services{dir.path().string(), true};
    engine::Engine engine;
    engine::Input* input = engine.AddModule<engine::Input>();
    engine::UiModule* ui = engine.AddModule<engine::UiModule>();
    engine::Tween* tweens = engine.AddModule<engine::Tween>(engine);
    engine::PointerGestures* gestures = engine.AddModule<engine::PointerGestures>(engine);
    platform::LogCapture log;

    void SetUp() override {
        engine.RegisterScene("Home", content::BuildHomeScene);
        content::RegisterQuitConfirmTemplate(engine);
        content::RegisterPurchaseConfirmTemplate(engine);
        for (const char* stage : {"Level0", "Level1", "Level2", "Level3"})
            engine.RegisterScene(stage, [](engine::Engine& e) { content::BuildScreenSetup(e); });
    }

    /// Loads the home scene and runs its first frame.
    void OpenHome() {
        engine.LoadSceneNow("Home");
        engine.Frame();
    }

    OrvGameData& data() { return *OrvGameData::Instance(); }
    StackManager& stack() { return *StackManager::Instance(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }

    /// The topmost active element called name (or whose path ends with it), or null.
    engine::GameObject* Element(const std::string& name) const { return ui->FindElement(name); }
    /// A component of the element called name, or null.
    template <class T>
    T* Get(const std::string& name) const {
        engine::GameObject* e = Element(name);
        return e ? e->GetComponent<T>() : nullptr;
    }
    /// Taps the element called name as a finger would (seen next frame), then runs a frame.
    void Tap(const std::string& name) {
        engine::GameObject* e = Element(name);
        ASSERT_NE(e, nullptr) << name;
        ASSERT_TRUE(gestures->Tap(e->GetComponent<engine::RectTransform>()->ScreenCenter()))
            << name;
        engine.Frame();
    }
    /// Drags from the centre of name by dx, dy screen pixels over seconds, then lets go.
    void Drag(const std::string& name, float dx, float dy, float seconds) {
        engine::GameObject* e = Element(name);
        ASSERT_NE(e, nullptr) << name;
        ASSERT_TRUE(gestures->Drag(e->GetComponent<engine::RectTransform>()->ScreenCenter(),
                                   {dx, dy}, seconds));
        while (gestures->busy()) engine.Frame();
    }
    /// Taps and waits for the short bounce to run the button's action and the gate to reopen.
    void Press(const std::string& name) {
        Tap(name);
        Seconds(0.5);
    }

    std::string Top() {
        engine::GameObject* top = stack().PeekWindow();
        return top ? top->name : "";
    }
    int Logged(const std::string& event) const { return log.Count("LogScreen: " + event); }
    /// The events logged, in order, whose names start with prefix.
    std::vector<std::string> Events(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const std::string& line : log.lines()) {
            const auto at = line.find("LogScreen: ");
            if (at == std::string::npos) continue;
            const std::string name = line.substr(at + 11);
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        return out;
    }
};

}  // namespace home_test
