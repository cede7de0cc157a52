// The first stage played as a new player plays it: one pedal held from the start, every car,
// untuned and fully tuned. Holding a pedal may flip a car onto its roof (the run then ends),
// but it must never leave one standing on its tail or its nose, going nowhere with fuel left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "StageFixture.h"
#include "data/OrvGameData.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "race/CarController.h"
#include "race/CarInput.h"
#include "race/GameManager.h"

namespace {

constexpr int kFps = 60;
constexpr double kLongestRun = 240;     // seconds of game time at the most
constexpr float kStandingTilt = 60;     // degrees: steeper than this (and not on the roof)
constexpr float kRoofTilt = 135;        // degrees: beyond this the car lies on its roof
constexpr float kStandingSpeed = 1.5f;  // metres per second: slower than this
constexpr double kLongestStand = 5;     // seconds a car may stand before it tips one way

struct Outcome {
    float distance = 0;       // metres, the run's farthest
    double longestStand = 0;  // seconds, the longest spell standing with fuel left
    std::string end = "still driving";
};

class HeldGasTest : public testing_support::StageFixture {
  protected:
    // Car carId on "Level0", every tuning attribute at level, the pedal held from 0.5 s on.
    Outcome Drive(int carId, int level, bool gas) {
        OrvGameData* data = OrvGameData::Instance();
        data->carSelect(carId);
        data->UnlockCar(carId);
        for (const char* key : {"engine", "suspension", "fuel", "speed"})
            data->SetLevelTune(key + std::to_string(carId), level);
        engine.LoadSceneNow("Level0");
        Run(kFps / 2);
        CarInput* pedals = engine.FindObjectOfType<CarInput>();
        GameManager* race = GameManager::InstanceIfAny();
        if (!pedals || !pedals->car() || !race) {
            ADD_FAILURE() << "no race on Level0";
            return {};
        }
        gas ? pedals->Gas() : pedals->Brake();
        const auto* body = pedals->car()->gameObject()->GetComponent<engine::Rigidbody2D>();
        Outcome out;
        double standing = 0;
        for (int frame = 0; frame < kLongestRun * kFps && race->isPlaying; ++frame) {
            engine.Frame();
            const float tilt = std::fabs(engine::DeltaAngle(0, body->rotation()));
            const bool stands = tilt > kStandingTilt && tilt < kRoofTilt &&
                                body->velocity().Length() < kStandingSpeed && race->isHasFuel();
            standing = stands ? standing + 1.0 / kFps : 0;
            out.longestStand = std::max(out.longestStand, standing);
        }
        out.distance = race->distanceCurrent;
        if (!race->isPlaying) {
            out.end = race->distanceCurrent >= race->levelLength ? "won"
                      : race->isHasFuel()                        ? "on its roof"
                                                                 : "out of fuel";
        }
        return out;
    }
};

TEST_F(HeldGasTest, NoCarStandsOnItsTailWithTheGasHeld) {
    for (int carId = 0; carId < 6; ++carId) {
        for (int level : {0, 10}) {
            SCOPED_TRACE("car " + std::to_string(carId) + ", tuning level " +
                         std::to_string(level));
            const Outcome run = Drive(carId, level, true);
            EXPECT_LE(run.longestStand, kLongestStand)
                << "stood on its tail; the run went " << run.distance << " m and ended " << run.end;
        }
    }
}

TEST_F(HeldGasTest, TheStarterCarDrivesOnWithTheGasHeld) {
    const Outcome run = Drive(0, 0, true);
    EXPECT_GT(run.distance, 400) << "ended " << run.end;
}

TEST_F(HeldGasTest, NoCarStandsOnItsNoseWithTheBrakeHeld) {
    for (int carId = 0; carId < 6; ++carId) {
        SCOPED_TRACE("car " + std::to_string(carId));
        const Outcome run = Drive(carId, 0, false);
        EXPECT_LE(run.longestStand, kLongestStand) << "ended " << run.end;
    }
}

}  // namespace
