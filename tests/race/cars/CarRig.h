// A small proving ground for the cars: flat ground (a chain tagged "Ground") and a car from its
// real template. The engine runs at 50 frames a second on the simulated clock, so every frame
// is exactly one physics step (unless a proving ground is made with another frame rate). Race()
// builds a stage scene the way the stage loader does: the screen set-up, the race display from its
// template, and the car at the start point with the player's tuning applied.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/SceneSetup.h"
#include "content/cars/CarTemplates.h"
#include "content/race/RaceTemplates.h"
#include "data/OrvGameData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "platform/log.h"
#include "platform/services.h"
#include "race/CarController.h"
#include "race/CarInput.h"
#include "race/GameManager.h"
#include "race/OrvStageConfigLoader.h"
#include "race/UpgradeLoader.h"
#include "screens/stack/InputManager.h"
#include "support/TempDir.h"

namespace cars_test {

using engine::GameObject;
using engine::Vec2;

// One proving ground with its own data folder and engine; a table of cases makes one per case.
struct Proving {
    testing_support::TempDir dir;
    platform::Services services{dir.path().string(), true};
    int fps;
    engine::Engine engine;
    engine::Input* input = nullptr;

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    CarController* car = nullptr;
    engine::Rigidbody2D* rigid = nullptr;
    engine::WheelJoint2D* motor = nullptr;

    explicit Proving(int framesPerSecond = 50)
        : fps(framesPerSecond), engine(std::make_unique<engine::SimulatedClock>(fps)) {
        engine.SetTargetFrameRate(fps);
        input = engine.AddModule<engine::Input>();
        content::RegisterCarTemplates(engine);
    }

    /// Ground at height y from x = -100, flat to x = 10 and then climbing at slope degrees (or
    /// flat) to x = 600, tagged tag.
    GameObject* Ground(float y = 0, const std::string& tag = "Ground", float slope = 0) {
        GameObject* ground = engine.CreateObject("Terrain");
        ground->tag = tag;
        const float rise = std::tan(slope * engine::kDegToRad) * 590;
        ground->AddComponent<engine::ChainCollider2D>()->points = {
            {-100, y}, {10, y}, {600, y + rise}};
        return ground;
    }

    /// Car id from its template with its wheels touching down at at.
    GameObject* Spawn(int id = 0, Vec2 at = {0, 0}) {
        root = engine.Instantiate(
            *engine.LoadTemplate(content::kCarTemplatePrefix + std::to_string(id)));
        root->transform().SetPosition(at);
        Bind();
        return root;
    }

    /// A stage scene with the race display and car id at the origin, tuned by the stored levels;
    /// the ground climbs at slope degrees from x = 10.
    void Race(int id = 0, float slope = 0) {
        content::RegisterRaceTemplates(engine);
        engine.RegisterScene("Proving", [this, id, slope](engine::Engine& e) {
            content::BuildScreenSetup(e);
            Ground(0, "Ground", slope);
            GameObject* start = e.CreateObject("PointStart");
            auto* loader = e.CreateObject("StageConfig")->AddComponent<OrvStageConfigLoader>();
            loader->pointStart = start;
            for (int i = 0; i < 6; ++i)
                loader->cars.push_back(
                    e.LoadTemplate(content::kCarTemplatePrefix + std::to_string(i)));
        });
        OrvGameData::Instance()->carSelect(id);
        engine.LoadSceneNow("Proving");
        root = engine.FindObjectOfType<UpgradeLoader>()->gameObject();
        Bind();
    }

    void Bind() {
        body = root->GetChild(0);
        car = body->GetComponent<CarController>();
        rigid = body->GetComponent<engine::Rigidbody2D>();
        motor = car->motorWheel.get();
    }

    /// Runs frames (physics steps at the default 50 frames a second).
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
    /// Runs frames for seconds of real time.
    void Seconds(double seconds) { Steps(static_cast<int>(std::lround(seconds * fps))); }

    /// The car's tilt, degrees, nose up positive.
    float Tilt() const { return engine::DeltaAngle(0, rigid->rotation()); }
    engine::AudioSource* EngineSound() const { return body->GetComponent<engine::AudioSource>(); }
    float MotorSpeed() const { return motor->motor().motorSpeed; }
    /// Settles car id on flat ground.
    void OnFlatGround(int id = 0) {
        Ground();
        Spawn(id);
        Steps(60);
    }
    /// Car 0 floating high up, with no ground anywhere and no gravity.
    void Floating() {
        engine::PhysicsWorld::Ensure(engine).SetGravity({0, 0});
        Spawn(0, {0, 50});
        Steps(2);
    }
    /// Holds the pedals as the on-screen buttons would.
    void Pedals(bool gas, bool brake) {
        car->isMobile = true;
        gas ? car->Acceleration() : car->GasRelease();
        brake ? car->Brake() : car->BreakRelease();
    }
};

class CarRig : public ::testing::Test, public Proving {};

}  // namespace cars_test
