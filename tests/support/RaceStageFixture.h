// A stage scene as the stage loader leaves it, without terrain: the real screen set-up, the
// race display from its real template with this stage's length, bonuses and fuel cans for car
// 0, and a car body tagged "Player" (by default a probe that a test moves by hand; a fixture
// builds its own car by overriding BuildCar). The engine runs on the simulated clock at the
// frame rate the fixture gives (60 unless it says otherwise); the player's data lives in a
// temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/ICarDrive.h"
#include "content/SceneSetup.h"
#include "content/race/RaceTemplates.h"
#include "data/OrvGameData.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "platform/log.h"
#include "platform/services.h"
#include "race/GameManager.h"
#include "race/ItemSpawner.h"
#include "screens/stack/StackManager.h"
#include "support/TempDir.h"

namespace testing_support {

/// The car as the race sees it: counts what it is told and whether it has its drive.
class CarProbe : public engine::Component, public ICarDrive {
  public:
    int stopped = 0;
    int resumed = 0;
    int nitros = 0;
    bool driving = true;
    void StopCar() override {
        ++stopped;
        driving = false;
    }
    void ResuameCar() override {
        ++resumed;
        driving = true;
    }
    void Nitro() override { ++nitros; }
};

class RaceStageFixture : public ::testing::Test {
  protected:
    explicit RaceStageFixture(int fps = 60)
        : engine(std::make_unique<engine::SimulatedClock>(fps)), fps_(fps) {
        engine.SetTargetFrameRate(fps);
    }

    TempDir dir;
    // Before the engine: the services outlive it, for the OnDisable/OnDestroy at teardown.
    platform::Services services{dir.path().string(), true};
    engine::Engine engine;
    platform::LogCapture log;

    // The stage, read when the scene is built.
    float levelLength = 3700;
    int winnerAwardedCoins = 30000;
    std::vector<int> bonuses{1000, 2000, 3000, 4000, 5000};
    std::vector<float> cans;  ///< x of each fuel can, in driving order
    bool withBody = false;    ///< the probe's body carries a physics body (without gravity)

    engine::GameObject* car = nullptr;    ///< the car body tagged "Player"
    CarProbe* probe = nullptr;            ///< on the car body, unless BuildCar puts a car there
    engine::Rigidbody2D* body = nullptr;  ///< the probe's physics body, with withBody

    void SetUp() override {
        content::RegisterRaceTemplates(engine);
        engine.RegisterScene("Level0", [this](engine::Engine& e) { BuildStage(e); });
    }

    /// Builds the stage and runs the first frame (the start of the run up to its 0.75 s wait).
    void StartRun() {
        engine.SetTimeScale(1);  // a run that ended left the clock stopped
        engine.LoadSceneNow("Level0");
        engine.Frame();
    }

    void BuildStage(engine::Engine& e) {
        content::BuildScreenSetup(e);
        BuildCar(e);
        engine::GameObject* set = e.CreateObject("FuelCar0");
        for (float x : cans) e.CreateObject("Fuel", set)->transform().localPosition = {x, 0, 0};
        e.CreateObject("ItemSpawner")->AddComponent<ItemSpawner>()->itemForCar0 = set;
        engine::GameObject* hud = e.Instantiate(*e.LoadTemplate("Prefabs/UI/GameManager"));
        hud->name = "GameManager";
        GameManager* manager = hud->GetComponent<GameManager>();
        manager->levelLength = levelLength;
        manager->winnerAwardedCoins = winnerAwardedCoins;
        manager->levelReachBonuss = bonuses;
    }
    /// The car of the stage: a body tagged "Player" carrying the probe.
    virtual void BuildCar(engine::Engine& e) {
        car = e.CreateObject("Body");
        car->tag = "Player";
        probe = car->AddComponent<CarProbe>();
        body = withBody ? car->AddComponent<engine::Rigidbody2D>() : nullptr;
        if (body) body->SetGravityScale(0);
    }

    GameManager& race() { return *GameManager::Instance(); }
    OrvGameData& data() { return *OrvGameData::Instance(); }
    StackManager& stack() { return *StackManager::Instance(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * fps_))); }
    /// Runs frames until one physics step has run (at 60 fps, one frame in six has none).
    void Step() {
        const long before = engine.time().fixedSteps;
        while (engine.time().fixedSteps == before) engine.Frame();
    }
    /// Puts the car at x metres and runs frames up to the next physics step, after which the race
    /// measures the distance.
    void DriveTo(float x) {
        if (body) {
            body->MovePosition({x, 0});
        } else {
            car->transform().localPosition.x = x;
        }
        Step();
    }
    std::string Top() {
        engine::GameObject* top = stack().PeekWindow();
        return top ? top->name : "";
    }
    int Logged(const std::string& name) { return log.Count("LogScreen: " + name); }
    /// The object of the display named path under the race's object (in the room the display
    /// keeps clear of the ad banner).
    engine::GameObject* Hud(const std::string& path) {
        return race().gameObject()->Find("Room/" + path);
    }

  private:
    int fps_;
};

}  // namespace testing_support
