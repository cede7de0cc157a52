// The first stage played as a new player plays it: one pedal held from the start (or the gas
// pumped: let go for a second whenever the nose is up on a wheelie), every car, untuned, partly
// and fully tuned, at three frame rates (the pedals come down and the foot lifts on frames, so
// each rate is a slightly different run). Holding a pedal may flip a car onto its roof (the run
// then ends), but it must never leave one standing on its tail or its nose, going nowhere with
// fuel left: not on a hill, and not up the wall behind the start that a car backing up with the
// brake held runs into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "StageFixture.h"
#include "data/OrvGameData.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "race/CarController.h"
#include "race/CarInput.h"
#include "race/GameManager.h"

namespace {

constexpr int kCars = 6;
constexpr double kLongestRun = 240;     // seconds of game time at the most
constexpr float kStandingTilt = 60;     // degrees: steeper than this (and not on the roof)
constexpr float kRoofTilt = 135;        // degrees: beyond this the car lies on its roof
constexpr float kStandingSpeed = 1.5f;  // metres per second: slower than this
constexpr double kLongestStand = 5;     // seconds a car may stand before it tips one way
constexpr float kLiftTilt = 45;         // degrees nose up at which the pumping foot lets go
constexpr double kLiftSeconds = 1;      // for this long before it presses the gas again
constexpr double kLeastPress = 0.5;     // seconds the gas stays down once pressed again
// Tuning levels driven (every attribute at the level): untuned, three steps, fully tuned.
constexpr std::initializer_list<int> kLevels = {0, 2, 5, 8, 10};

enum class Foot { gas, brake, pumpedGas };

const char* Name(Foot foot) {
    switch (foot) {
        case Foot::gas:
            return "gas held";
        case Foot::brake:
            return "brake held";
        case Foot::pumpedGas:
            return "gas pumped on wheelies";
    }
    return "";
}

struct Outcome {
    float distance = 0;       // metres, the run's farthest
    double longestStand = 0;  // seconds, the longest spell standing with fuel left
    float standTilt = 0;      // degrees (nose up positive) at the end of that spell
    std::string end = "still driving";
};

class HeldGasTest : public testing_support::StageFixture, public testing::WithParamInterface<int> {
  protected:
    HeldGasTest() : StageFixture(GetParam()) {}

    int fps() const { return GetParam(); }

    // The foot pumping the gas as a player does on a wheelie: off for a second once the nose is
    // high, then down again for at least half a second, whatever the nose does.
    static void PumpGas(CarInput& pedals, float tilt, double now, double& switchedAt,
                        bool& gasDown) {
        const double held = now - switchedAt;
        const bool wanted =
            gasDown ? held < kLeastPress || tilt <= kLiftTilt : held >= kLiftSeconds;
        if (wanted == gasDown) return;
        gasDown = wanted;
        switchedAt = now;
        wanted ? pedals.Gas() : pedals.GasRelease();
    }

    // Car carId on "Level0", every tuning attribute at level, the foot down from 0.5 s on.
    Outcome Drive(int carId, int level, Foot foot) {
        OrvGameData* data = OrvGameData::Instance();
        data->carSelect(carId);
        data->UnlockCar(carId);
        for (const char* key : {"engine", "suspension", "fuel", "speed"})
            data->SetLevelTune(key + std::to_string(carId), level);
        engine.SetTimeScale(1);  // the last run's end stopped the clock, as every end does
        engine.LoadSceneNow("Level0");
        Run(fps() / 2);
        CarInput* pedals = engine.FindObjectOfType<CarInput>();
        GameManager* race = GameManager::InstanceIfAny();
        if (!pedals || !pedals->car() || !race) {
            ADD_FAILURE() << "no race on Level0";
            return {};
        }
        foot == Foot::brake ? pedals->Brake() : pedals->Gas();
        bool gasDown = foot != Foot::brake;
        double switchedAt = 0;
        const auto* body = pedals->car()->gameObject()->GetComponent<engine::Rigidbody2D>();
        Outcome out;
        double standing = 0;
        for (int frame = 0; frame < kLongestRun * fps() && race->isPlaying; ++frame) {
            engine.Frame();
            const float tilt = engine::DeltaAngle(0, body->rotation());
            if (foot == Foot::pumpedGas)
                PumpGas(*pedals, tilt, static_cast<double>(frame) / fps(), switchedAt, gasDown);
            const bool stands = std::fabs(tilt) > kStandingTilt && std::fabs(tilt) < kRoofTilt &&
                                body->velocity().Length() < kStandingSpeed && race->isHasFuel();
            standing = stands ? standing + 1.0 / fps() : 0;
            if (standing > out.longestStand) {
                out.longestStand = standing;
                out.standTilt = tilt;
            }
        }
        out.distance = race->distanceCurrent;
        if (!race->isPlaying) {
            out.end = race->distanceCurrent >= race->levelLength ? "won"
                      : race->isHasFuel()                        ? "on its roof"
                                                                 : "out of fuel";
        }
        return out;
    }

    // Every car at every level of kLevels with the foot as given never stands for long.
    void ExpectNoCarStands(Foot foot) {
        for (int carId = 0; carId < kCars; ++carId) {
            for (int level : kLevels) {
                SCOPED_TRACE("car " + std::to_string(carId) + ", tuning level " +
                             std::to_string(level) + ", " + Name(foot));
                const Outcome run = Drive(carId, level, foot);
                EXPECT_LE(run.longestStand, kLongestStand)
                    << "stood at " << run.standTilt << " degrees; the run went " << run.distance
                    << " m and ended " << run.end;
            }
        }
    }
};

TEST_P(HeldGasTest, NoCarStandsOnItsTailWithTheGasHeld) {
    ExpectNoCarStands(Foot::gas);
}

TEST_P(HeldGasTest, NoCarStandsWithTheGasPumpedOnWheelies) {
    ExpectNoCarStands(Foot::pumpedGas);
}

TEST_P(HeldGasTest, NoCarStandsOnTheWallOrItsNoseWithTheBrakeHeld) {
    ExpectNoCarStands(Foot::brake);
}

TEST_P(HeldGasTest, TheStarterCarDrivesOnWithTheGasHeld) {
    const Outcome run = Drive(0, 0, Foot::gas);
    EXPECT_GT(run.distance, 400) << "ended " << run.end;
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HeldGasTest, testing::Values(30, 60, 75),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "fps";
                         });

}  // namespace
