// A scene set up the way every screen scene is (canvas, stack, input gate with an event
// system, audio manager), with plain screen templates under every racing-flow name.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/ICarDrive.h"
#include "base/PauseState.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/services.h"
#include "screens/sound/AudioManager.h"
#include "screens/stack/GameController.h"
#include "screens/stack/InputManager.h"
#include "screens/stack/StackManager.h"
#include "support/TempDir.h"

namespace testing_support {

/// Stands in for the car in stack tests: counts how often it was told to drive on.
class CarProbe : public engine::Component, public ICarDrive {
  public:
    int resumed = 0;
    void StopCar() override {}
    void Nitro() override {}
    void ResuameCar() override { ++resumed; }
};

/// A pause screen whose choice a test sets.
class PauseProbe : public engine::Component, public IPauseScreen {
  public:
    PauseState choice = PauseState::RESUME;
    PauseState state() const override { return choice; }
};

/// Counts enable switches of the event system.
class EventSystemProbe : public engine::Component {};

class ScreenFixture : public ::testing::Test {
  protected:
    TempDir dir;
    // Before the engine: the services outlive it, for the OnDisable/OnDestroy at teardown.
    platform::Services services{dir.path().string(), true};
    engine::Engine engine;
    engine::Input* input = engine.AddModule<engine::Input>();
    engine::GameObject* eventSystem = nullptr;

    void SetUp() override {
        for (const char* name : {"Paused", "GameOver", "Win", "Settings", "SelectLanguage",
                                 "PurchaseConfirm", "Quit-Confirm-Game", "RateSystem"}) {
            const std::string screen = name;
            engine.RegisterTemplate("Prefabs/UIScreens/" + screen,
                                    [screen](engine::GameObject& root) {
                                        engine::RectTransform::Of(&root)->Stretch();
                                        if (screen == "Paused") root.AddComponent<PauseProbe>();
                                    });
        }
        engine.RegisterScene("Home", [this](engine::Engine& e) { BuildScreenScene(e); });
        engine.RegisterScene("Level0", [this](engine::Engine& e) { BuildScreenScene(e); });
        engine.LoadSceneNow("Level0");
    }

    void BuildScreenScene(engine::Engine& e) {
        engine::GameObject* canvas = e.CreateObject("Canvas");
        e.CreateObject("GameController")->AddComponent<GameController>()->UICanvas = canvas;
        e.CreateObject("StackManager")->AddComponent<StackManager>();
        eventSystem = e.CreateObject("EventSystem");
        eventSystem->AddComponent<EventSystemProbe>();
        e.CreateObject("InputManager")->AddComponent<InputManager>()->eventSystem =
            eventSystem->GetComponent<EventSystemProbe>();
        e.CreateObject("AudioManager")->AddComponent<AudioManager>();
    }

    StackManager& stack() { return *StackManager::Instance(); }
    std::string Top() {
        engine::GameObject* top = stack().PeekWindow();
        return top ? top->name : "";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    /// The back key goes down for one frame.
    void Back() {
        input->InjectKeyPress(engine::Key::Escape);
        engine.Frame();
    }
    bool EventSystemOn() { return eventSystem->GetComponent<EventSystemProbe>()->enabled(); }
};

}  // namespace testing_support
