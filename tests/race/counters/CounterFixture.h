// The shared stage for the stunt counters and the pickups: the car body tagged "Player" carries
// a CarController (switched off, so a test decides alone whether the car is in the air) and the
// flip counter; or, with realCar, car 0 from its template standing realCarHeight metres above
// flat ground. The engine runs at 50 frames a second, so every frame is exactly one physics
// step.
#pragma once

#include <cmath>
#include <string>

#include "content/cars/CarTemplates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "race/CarController.h"
#include "race/OrvCarFlipCounter.h"
#include "race/OrvCounterManager.h"
#include "support/RaceStageFixture.h"

namespace counters_test {

using engine::GameObject;
using engine::Vec2;

constexpr int kFps = 50;

class CounterFixture : public testing_support::RaceStageFixture {
  protected:
    CounterFixture() : RaceStageFixture(kFps) {}

    bool realCar = false;       ///< car 0 from its template over flat ground
    float realCarHeight = 0;    ///< metres between its tyres and the ground at the start
    float realCarRotation = 0;  ///< degrees the real car starts turned by (180: on its roof)

    CarController* carController = nullptr;
    OrvCarFlipCounter* flips = nullptr;

    void SetUp() override {
        RaceStageFixture::SetUp();
        content::RegisterCarTemplates(engine);
    }

    /// Builds the stage with coins as its balance and runs the first frame, car on the ground.
    void StartRun(int coins = 0) {
        data().Coin(coins);
        RaceStageFixture::StartRun();
    }

    void BuildCar(engine::Engine& e) override {
        if (realCar) {
            BuildRealCar(e);
            return;
        }
        car = e.CreateObject("Body");
        car->tag = "Player";
        carController = car->AddComponent<CarController>();
        carController->SetEnabled(false);
        flips = car->AddComponent<OrvCarFlipCounter>();
    }

    void BuildRealCar(engine::Engine& e) {
        GameObject* ground = e.CreateObject("Terrain");
        ground->tag = "Ground";
        ground->AddComponent<engine::ChainCollider2D>()->points = {{-100, 0}, {300, 0}};
        GameObject* root = e.Instantiate(*e.LoadTemplate(content::kCarTemplatePrefix + "0"));
        root->transform().localPosition.y = realCarHeight;
        root->transform().localRotation = realCarRotation;
        car = root->GetChild(0);
        carController = car->GetComponent<CarController>();
        flips = root->GetComponentInChildren<OrvCarFlipCounter>();
    }

    OrvCounterManager& board() { return *race().counterManager; }
    int Coins() { return data().Coin(); }

    /// Lifts the car off the ground (neither the wheels nor the body touch it) or sets it down.
    void SetOnAir(bool onAir) {
        carController->isGrounded = false;
        carController->isBodyHitGround(!onAir);
    }
    /// Turns the body by degrees (counter-clockwise positive), step degrees a frame.
    void Turn(float degrees, float step = 40) {
        const int frames = static_cast<int>(std::ceil(std::fabs(degrees) / step));
        for (int i = 0; i < frames; ++i) {
            car->transform().localRotation += degrees / frames;
            engine.Frame();
        }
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
