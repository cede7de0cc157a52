// A stage scene for the stunt counters and the pickups: the screen set-up, the race display
// from its real template, an empty fuel-can set, and a car body tagged "Player" carrying a
// CarController (switched off, so a test decides alone whether the car is in the air) and
// the flip counter; or, with realCar, car 0 from its template standing realCarHeight metres
// above flat ground. The engine runs at 50 frames a second on the simulated clock, so every
// frame is exactly one physics step; the player's data lives in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/SceneSetup.h"
#include "content/cars/CarTemplates.h"
#include "content/race/GameManagerTemplate.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "platform/log.h"
#include "platform/services.h"
#include "race/CarController.h"
#include "race/GameManager.h"
#include "race/ItemSpawner.h"
#include "race/OrvCarFlipCounter.h"
#include "race/OrvCounterManager.h"
#include "support/TempDir.h"
#include "ui/InputManager.h"
#include "ui/StackManager.h"

namespace counters_test {

using engine::GameObject;
using engine::Vec2;

constexpr int kFps = 50;

class CounterFixture : public ::testing::Test {
  protected:
    testing_support::TempDir dir;
    // Before the engine: the services outlive it, for the OnDisable/OnDestroy at teardown.
    platform::Services services{dir.path().string(), true};
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(kFps)};
    platform::LogCapture log;

    std::vector<int> bonuses{1000, 2000, 3000, 4000, 5000};
    bool realCar = false;     ///< car 0 from its template over flat ground
    float realCarHeight = 0;  ///< metres between its tyres and the ground at the start

    GameObject* body = nullptr;
    CarController* car = nullptr;
    OrvCarFlipCounter* flips = nullptr;

    void SetUp() override {
        engine.SetTargetFrameRate(kFps);
        content::RegisterRaceTemplates(engine);
        content::RegisterCarTemplates(engine);
        engine.RegisterScene("Level0", [this](engine::Engine& e) { BuildStage(e); });
    }

    /// Builds the stage with coins as its balance and runs the first frame, car on the ground.
    void StartRun(int coins = 0) {
        data().Coin(coins);
        engine.SetTimeScale(1);
        engine.LoadSceneNow("Level0");
        engine.Frame();
    }

    void BuildStage(engine::Engine& e) {
        content::BuildScreenSetup(e);
        if (realCar) {
            BuildRealCar(e);
        } else {
            body = e.CreateObject("Body");
            body->tag = "Player";
            car = body->AddComponent<CarController>();
            car->SetEnabled(false);
            flips = body->AddComponent<OrvCarFlipCounter>();
        }
        GameObject* cans = e.CreateObject("FuelCar0");
        e.CreateObject("ItemSpawner")->AddComponent<ItemSpawner>()->itemForCar0 = cans;
        GameObject* hud = e.Instantiate(*e.LoadTemplate("Prefabs/UI/GameManager"));
        hud->name = "GameManager";
        hud->GetComponent<GameManager>()->levelReachBonuss = bonuses;
    }

    void BuildRealCar(engine::Engine& e) {
        GameObject* ground = e.CreateObject("Terrain");
        ground->tag = "Ground";
        ground->AddComponent<engine::ChainCollider2D>()->points = {{-100, 0}, {300, 0}};
        GameObject* root = e.Instantiate(*e.LoadTemplate(content::kCarTemplatePrefix + "0"));
        root->transform().localPosition.y = realCarHeight;
        body = root->GetChild(0);
        car = body->GetComponent<CarController>();
        flips = root->GetComponentInChildren<OrvCarFlipCounter>();
    }

    GameManager& race() { return *GameManager::Instance(); }
    OrvCounterManager& board() { return *race().counterManager; }
    OrvGameData& data() { return *OrvGameData::Instance(); }
    int Coins() { return data().Coin(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * kFps))); }

    /// Lifts the car off the ground (neither the wheels nor the body touch it) or sets it down.
    void SetOnAir(bool onAir) {
        car->isGrounded = false;
        car->isBodyHitGround(!onAir);
    }
    /// Turns the body by degrees (counter-clockwise positive), step degrees a frame.
    void Turn(float degrees, float step = 40) {
        const int frames = static_cast<int>(std::ceil(std::fabs(degrees) / step));
        for (int i = 0; i < frames; ++i) {
            body->transform().localRotation += degrees / frames;
            engine.Frame();
        }
    }

    int Logged(const std::string& name) { return log.Count("LogScreen: " + name); }
    std::string Top() {
        GameObject* top = StackManager::Instance()->PeekWindow();
        return top ? top->name : "";
    }

    /// A dynamic body without gravity at position carrying a box of size (a trigger when
    /// trigger), on a child object named name tagged tag when childName is given.
    engine::Rigidbody2D* Mover(const std::string& name, Vec2 position, Vec2 size, bool trigger,
                               const std::string& tag, const std::string& childName = "") {
        GameObject* object = engine.CreateObject(name);
        object->transform().localPosition = position;
        auto* rigid = object->AddComponent<engine::Rigidbody2D>();
        rigid->SetGravityScale(0);
        GameObject* holder = childName.empty() ? object : engine.CreateObject(childName, object);
        holder->tag = tag;
        auto* box = holder->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return rigid;
    }
    /// A static box of size centred at position, tagged tag.
    GameObject* Block(const std::string& name, Vec2 position, Vec2 size,
                      const std::string& tag = "Ground") {
        GameObject* object = engine.CreateObject(name);
        object->tag = tag;
        object->transform().localPosition = position;
        object->AddComponent<engine::BoxCollider2D>()->size = size;
        return object;
    }
};

}  // namespace counters_test
