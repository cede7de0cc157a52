// A stage scene as the stage loader leaves it, without terrain: the real screen set-up (canvas,
// stack, input gate with its event system, audio), the race display from its real template
// with the real pause, lost and win screens, and a car body tagged "Player" that a test moves
// by hand. Input and tweens are installed, so the back key works and the buttons bounce on
// real time. The ad layer is a recorder that notes each request with the clocks of the moment.
// 60 fps on the simulated clock; the player's data lives in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/AdAdapter.h"
#include "base/ICarDrive.h"
#include "base/InterstitialPacing.h"
#include "base/OrvGameSystem.h"
#include "content/SceneSetup.h"
#include "content/race/GameManagerTemplate.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "platform/log.h"
#include "platform/services.h"
#include "race/GameManager.h"
#include "race/ItemSpawner.h"
#include "support/TempDir.h"
#include "ui/GameController.h"
#include "ui/InputManager.h"
#include "ui/StackManager.h"

namespace endscreens_test {

/// The car as the screens see it: whether it has its drive.
class CarProbe : public engine::Component, public ICarDrive {
  public:
    bool driving = true;
    void StopCar() override { driving = false; }
    void ResuameCar() override { driving = true; }
    void Nitro() override {}
};

/// One request to the ad layer, with the clocks at that moment.
struct AdCall {
    std::string what;  ///< "banner on", "banner off", "interstitial"
    double realtime;   ///< real seconds since start
    float timeScale;
};

/// Stands in for the ad adapter and the interstitial pacing: notes every request.
class AdRecorder : public engine::Component, public AdAdapter, public InterstitialPacing {
  public:
    std::vector<AdCall> calls;
    void ShowBannter(bool is_show, BannerPosition position) override {
        EXPECT_EQ(position, BannerPosition::bottom);
        Note(is_show ? "banner on" : "banner off");
    }
    void ShowInterstitialOrVideoAtGameOver() override { Note("interstitial"); }
    bool IsInsterstitailAvailable() override { return false; }
    void ShowInterstitial() override { Note("static interstitial"); }
    bool IsInterstialVideoLoaded() override { return false; }
    void ShowInterstialVideo() override { Note("video interstitial"); }
    void ShowRewardBasedVideo() override { Note("rewarded video"); }
    int Count(const std::string& what) const {
        int n = 0;
        for (const AdCall& c : calls) n += c.what == what ? 1 : 0;
        return n;
    }

  private:
    void Note(const std::string& what) {
        calls.push_back({what, engine().time().realtimeSinceStartup, engine().time().timeScale});
    }
};

class EndScreenFixture : public ::testing::Test {
  protected:
    testing_support::TempDir dir;
    platform::Services services{dir.path().string(), true};
    engine::Engine engine;
    engine::Input* input = engine.AddModule<engine::Input>();
    engine::Tween* tweens = engine.AddModule<engine::Tween>(engine);
    platform::LogCapture log;

    float levelLength = 3700;
    int winnerAwardedCoins = 30000;
    engine::GameObject* car = nullptr;
    CarProbe* probe = nullptr;
    AdRecorder* ads = nullptr;

    void SetUp() override {
        content::RegisterRaceTemplates(engine);
        engine.RegisterScene("Level0", [this](engine::Engine& e) { BuildStage(e); });
        engine.RegisterScene("Home", [](engine::Engine& e) { content::BuildScreenSetup(e); });
    }

    /// Installs the recorder as the ad layer (it stays across scene loads).
    void RecordAds() {
        engine::GameObject* object = engine.CreateObject("AdRecorder");
        engine.DontDestroyOnLoad(object);
        ads = object->AddComponent<AdRecorder>();
        OrvGameSystem::Instance()->_tapdaqMediatorService = ads;
        OrvGameSystem::Instance()->interstitialSystem = ads;
    }

    /// Builds the stage and runs the first frame of the run.
    void StartRun() {
        engine.SetTimeScale(1);
        engine.LoadSceneNow("Level0");
        engine.Frame();
    }

    void BuildStage(engine::Engine& e) {
        content::BuildScreenSetup(e);
        car = e.CreateObject("Body");
        car->tag = "Player";
        probe = car->AddComponent<CarProbe>();
        engine::GameObject* cans = e.CreateObject("FuelCar0");
        e.CreateObject("ItemSpawner")->AddComponent<ItemSpawner>()->itemForCar0 = cans;
        engine::GameObject* hud = e.Instantiate(*e.LoadTemplate("Prefabs/UI/GameManager"));
        hud->name = "GameManager";
        GameManager* race = hud->GetComponent<GameManager>();
        race->levelLength = levelLength;
        race->winnerAwardedCoins = winnerAwardedCoins;
        race->levelReachBonuss = {};
    }

    GameManager& race() { return *GameManager::Instance(); }
    OrvGameData& data() { return *OrvGameData::Instance(); }
    StackManager& stack() { return *StackManager::Instance(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
    /// The back key goes down for one frame.
    void Back() {
        input->InjectKeyPress(engine::Key::Escape);
        engine.Frame();
    }
    /// Puts the car at x metres and runs one frame.
    void DriveTo(float x) {
        car->transform().localPosition.x = x;
        engine.Frame();
    }
    std::string Top() {
        engine::GameObject* top = stack().PeekWindow();
        return top ? top->name : "";
    }
    /// The open screen called name under the canvas, or null.
    engine::GameObject* Screen(const std::string& name) {
        return GameController::Instance()->UICanvas->Find(name);
    }
    /// The object at path on the open screen called name.
    engine::GameObject* On(const std::string& name, const std::string& path) {
        engine::GameObject* screen = Screen(name);
        return screen ? screen->Find(path) : nullptr;
    }
    int Logged(const std::string& name) { return log.Count("LogScreen: " + name); }
    double Now() const { return engine.time().realtimeSinceStartup; }
};

}  // namespace endscreens_test
