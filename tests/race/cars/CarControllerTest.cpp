#include <gtest/gtest.h>

#include <cmath>

#include "CarRig.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "race/OrvMonitorControl.h"
#include "race/OrvWheelEffectControler.h"
#include "screens/stack/StackManager.h"

namespace cars_test {
namespace {

constexpr float kStep = 0.02f;

bool Plays(const engine::Weak<engine::ParticleEmitter>& emitter) {
    return emitter && emitter->isPlaying();
}

// Which of the driven wheel's dust emitters play: "left", "right", "both" or "none".
std::string Dust(const CarController& car) {
    bool left = false, right = false;
    for (const auto& item : car.mainParticle->items) {
        left = left || Plays(item.emissionLeft);
        right = right || Plays(item.emissionRight);
    }
    return left && right ? "both" : left ? "left" : right ? "right" : "none";
}

TEST(CarController, MotorTargetEasesTowardTheInputsSpeedEachPhysicsStep) {
    struct Case {
        const char* name;
        bool gas, brake;
        float target;  // where the motor speed heads, degrees per second
        float rate;    // Lerp factor per second of physics
    };
    for (const Case& c :
         {Case{"gas", true, false, -1400, 1.4f}, Case{"brake", false, true, 1400, 1.4f},
          Case{"both", true, true, 1400, 1.4f}, Case{"none", false, false, 0, 0.3f}}) {
        SCOPED_TRACE(c.name);
        Proving p;
        p.OnFlatGround();
        p.motor->SetMotor({-600, p.motor->motor().maxMotorTorque});
        p.car->motorBack = p.motor->motor();
        p.Pedals(c.gas, c.brake);
        for (int i = 0; i < 5; ++i) {
            const float before = p.MotorSpeed();
            p.Steps(1);
            ASSERT_TRUE(p.car->isGrounded);
            EXPECT_NEAR(p.MotorSpeed(), before + (c.target - before) * kStep * c.rate, 1e-3f)
                << "step " << i;
        }
    }
}

TEST(CarController, PastTopSpeedTheMotorEasesBackAndPicksUpAgainBelowIt) {
    struct Case {
        const char* name;
        bool gas, brake;
        float velocity;  // metres per second along x, well past the top speed of 1
        float rate;      // Lerp factor per second toward 0 past the top speed
        float target;    // where the motor heads again below the top speed, times powerTemp
    };
    for (const Case& c : {Case{"forward with the gas", true, false, 5, 1.4f, -1},
                          Case{"reversing with the brake", false, true, -5, 3, 1}}) {
        SCOPED_TRACE(c.name);
        Proving p;
        p.OnFlatGround();
        p.Pedals(c.gas, c.brake);
        p.Steps(10);
        p.car->maxSpeed = 1;
        p.rigid->SetVelocity({c.velocity, 0});
        p.Steps(1);  // this frame measures the speed: signed, negative while braking
        EXPECT_NEAR(p.car->speed, c.velocity, 1);
        p.rigid->SetVelocity({c.velocity, 0});
        float before = p.MotorSpeed();
        p.Steps(1);
        EXPECT_NEAR(p.MotorSpeed(), before * (1 - kStep * c.rate), 1e-3f);

        p.car->maxSpeed = 100;
        p.Steps(1);
        EXPECT_EQ(p.car->motorPower, p.car->powerTemp);
        before = p.MotorSpeed();
        p.Steps(1);
        const float target = c.target * p.car->powerTemp;
        EXPECT_NEAR(p.MotorSpeed(), before + (target - before) * kStep * 1.4f, 1e-3f);
    }
}

TEST(CarController, InTheAirTheMotorHoldsAndOnlyTheBalanceTorqueActs) {
    Proving p;
    p.Floating();
    p.motor->SetMotor({-777, p.motor->motor().maxMotorTorque});
    p.car->motorBack = p.motor->motor();
    p.car->RotateForce = 0;
    p.car->RotateBalance = 400;
    p.Pedals(true, false);
    p.car->isBodyHitGround(false);
    p.Steps(10);
    EXPECT_FALSE(p.car->isGrounded);
    EXPECT_TRUE(p.car->isOnAir());
    EXPECT_FLOAT_EQ(p.MotorSpeed(), -777);
    EXPECT_GT(p.rigid->angularVelocity(), 5);  // gas lifts the nose

    // With the balance torque gone the ground torque does not take over.
    p.car->RotateBalance = 0;
    p.car->RotateForce = 400;
    const float spin = p.rigid->angularVelocity();
    p.Steps(10);
    EXPECT_NEAR(p.rigid->angularVelocity(), spin, std::fabs(spin) * 0.05f + 0.5f);
    p.Pedals(false, true);
    p.car->RotateBalance = 400;
    p.Steps(20);
    EXPECT_LT(p.rigid->angularVelocity(), spin);  // the brake lowers the nose
    EXPECT_FLOAT_EQ(p.MotorSpeed(), -777);
}

TEST(CarController, GroundProbeCountsOnlyCollidersTaggedGround) {
    for (const char* tag : {"Ground", "Untagged"}) {
        SCOPED_TRACE(tag);
        Proving p;
        p.Ground(0, tag);
        p.Spawn();
        p.Steps(30);
        const bool ground = std::string(tag) == "Ground";
        EXPECT_EQ(p.car->isBackGround, ground);
        EXPECT_EQ(p.car->isFrontGround, ground);
        EXPECT_EQ(p.car->isGrounded, ground);
        EXPECT_GT(p.rigid->position().y, 0.3f);  // resting on it either way
    }
}

TEST(CarController, KeyboardAndControllerDriveUnlessMobile) {
    Proving p;
    p.OnFlatGround();
    p.car->Acceleration();
    p.Steps(1);
    EXPECT_EQ(p.car->currentHori, 1);  // no key held: the pedals drive
    p.input->InjectKey(engine::Key::Left, true);
    p.Steps(1);
    EXPECT_EQ(p.car->currentHori, -1);  // the arrow overrides the pedal
    p.input->InjectKey(engine::Key::Left, false);
    p.car->GasRelease();
    p.input->InjectController({true, 1.0f, 0.0f, false});
    p.Steps(1);
    EXPECT_EQ(p.car->currentHori, 1);
    p.input->InjectController({true, 1.0f, 0.8f, false});
    p.Steps(1);
    EXPECT_EQ(p.car->currentHori, -1);  // the brake trigger wins
    p.car->isMobile = true;
    p.car->Acceleration();
    p.Steps(1);
    EXPECT_EQ(p.car->currentHori, 1);  // on a phone only the pedals count
}

TEST(CarController, WheelDustFollowsTheRearWheelAndThePedals) {
    struct Case {
        bool gas, brake;
        const char* dust;
    };
    for (const Case& c :
         {Case{true, false, "left"}, Case{false, true, "right"}, Case{false, false, "none"}}) {
        SCOPED_TRACE(c.dust);
        Proving p;
        p.OnFlatGround();
        p.Pedals(c.gas, c.brake);
        p.Steps(3);
        EXPECT_EQ(Dust(*p.car), c.dust);
    }
    Proving fast;
    fast.OnFlatGround();
    fast.Pedals(true, false);
    fast.car->wheelPartcleMiniSpeed = 0.5f;
    fast.rigid->SetVelocity({3, 0});
    fast.Steps(2);
    EXPECT_EQ(Dust(*fast.car), "none");  // above the dust speed the wheel grips
}

TEST(CarController, EnginePitchRestsLowAndRevsWithTheGasOnTheGround) {
    Proving p;
    p.OnFlatGround();
    EXPECT_NEAR(p.EngineSound()->pitch, 1, 1e-3f);
    p.Pedals(true, false);
    p.Steps(100);
    EXPECT_GT(p.EngineSound()->pitch, 2.3f);
    EXPECT_LE(p.EngineSound()->pitch, 2.4f);
}

TEST(CarController, EngineSoundFadesInOnlyWithTheSoundSwitchedOn) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        Proving p;
        platform::Prefs().SetInt("isSoundEnabled", soundOn ? 0 : 1);
        p.Ground();
        p.Spawn();
        p.Steps(1);
        EXPECT_NEAR(p.EngineSound()->volume, soundOn ? 0.05f : 0, 1e-5f);
        p.Steps(13);
        EXPECT_NEAR(p.EngineSound()->volume, soundOn ? 0.7f : 0, 1e-5f);
        p.Pedals(true, false);
        float loudest = 0;
        for (int i = 0; i < 300; ++i) {
            p.Steps(1);
            loudest = std::max(loudest, p.EngineSound()->volume);
        }
        EXPECT_FLOAT_EQ(loudest, soundOn ? 0.75f : 0);
        EXPECT_FLOAT_EQ(p.EngineSound()->volume, soundOn ? 0.75f : 0);
    }
}

// The whole car's momentum along x, kg m/s. The body may not turn, so every push points along x.
float Momentum(Proving& p) {
    float sum = 0;
    for (GameObject* part : {p.body, p.car->backWheel.get(), p.car->frontWheel.get()}) {
        auto* rb = part->GetComponent<engine::Rigidbody2D>();
        sum += rb->mass() * rb->velocity().x;
    }
    return sum;
}

// The car floating with nothing to push against, unable to turn.
void Afloat(Proving& p) {
    p.Floating();
    p.rigid->SetFreezeRotation(true);
    p.Seconds(0.1);
}

// The momentum each frame for two seconds after one nitro, or after two fired half a second
// apart.
std::vector<float> NitroRun(bool twice) {
    Proving p;
    Afloat(p);
    p.car->Nitro();
    std::vector<float> px;
    for (int i = 0; i < 100; ++i) {
        if (twice && i == 25) p.car->Nitro();
        p.Steps(1);
        px.push_back(Momentum(p));
        if (i == 60) {
            EXPECT_FALSE(p.car->isNitro);  // the first push clears the flag when it ends
        }
    }
    return px;
}

TEST(CarController, ANitroFiredDuringAPushAddsASecondPush) {
    const std::vector<float> once = NitroRun(false);
    const std::vector<float> twice = NitroRun(true);
    const float push = once[99];  // one second of nitroThrust
    EXPECT_GT(push, 100);
    EXPECT_NEAR(once[52], push, push * 0.01f);        // one push: done after a second
    EXPECT_GT(twice[70], twice[55] + push * 0.2f);    // the second pushes on after the first ended
    EXPECT_NEAR(twice[78], twice[99], push * 0.01f);  // and ends a second after it began
    EXPECT_NEAR(twice[99], 2 * push, push * 0.02f);
}

TEST(CarController, ANitroPushIsWorthTheSameAtEveryFrameRate) {
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        Proving p(fps);
        Afloat(p);
        p.car->Nitro();
        p.Seconds(2);
        // A second of nitroThrust newtons, whatever the frame rate.
        EXPECT_NEAR(Momentum(p), p.car->nitroThrust, p.car->nitroThrust * 0.02f);
        EXPECT_FALSE(p.car->isNitro);
    }
}

TEST(CarController, APauseDuringANitroPushAddsNothingWhilePaused) {
    Proving p(60);
    Afloat(p);
    p.car->Nitro();
    p.Seconds(0.3);
    engine::Time::SetTimeScale(0);
    const float atPause = Momentum(p);
    p.input->InjectKeyPress(engine::Key::Space);  // nor does the push key while paused
    p.Seconds(10);
    EXPECT_EQ(Momentum(p), atPause);
    engine::Time::SetTimeScale(1);
    p.Seconds(2);
    EXPECT_NEAR(Momentum(p), p.car->nitroThrust, p.car->nitroThrust * 0.02f);
}

TEST(CarController, NitroShowsTheFlame) {
    Proving p;
    p.OnFlatGround();
    EXPECT_FALSE(p.car->nitroEffect->isPlaying());
    p.car->Nitro();
    EXPECT_TRUE(p.car->isNitro);
    EXPECT_TRUE(p.car->nitroEffect->isPlaying());
}

TEST(CarController, StopCarSilencesTheEngineAndDustResumeRestartsOnlyTheSound) {
    Proving p;
    p.OnFlatGround();
    p.Pedals(true, false);
    p.Steps(3);
    ASSERT_EQ(Dust(*p.car), "left");
    ASSERT_TRUE(p.EngineSound()->isPlaying());

    p.car->StopCar();
    EXPECT_FALSE(p.car->isWorking);
    EXPECT_FALSE(p.EngineSound()->isPlaying());
    EXPECT_EQ(Dust(*p.car), "none");
    p.Steps(5);
    EXPECT_EQ(p.car->currentHori, 0);  // the held gas is ignored
    EXPECT_EQ(Dust(*p.car), "none");

    p.car->ResuameCar();
    EXPECT_TRUE(p.car->isWorking);
    EXPECT_TRUE(p.EngineSound()->isPlaying());
    p.Steps(3);
    EXPECT_EQ(Dust(*p.car), "none");  // the pedal held through the stop does not count
    p.car->Acceleration();
    p.Steps(1);
    EXPECT_EQ(Dust(*p.car), "left");  // the next press brings it back
}

TEST(CarController, StartLowersTheCentreOfMassAndOnlyTheRoofCountsAsBodyOnGround) {
    Proving p;
    p.Ground();
    p.Spawn();
    GameObject* marker = p.car->centerOfMass.get();
    const float markerY = marker->transform().localPosition.y;
    p.car->centerOfMassOffset = 0.5f;
    p.Steps(1);
    EXPECT_NEAR(p.rigid->centerOfMass().y, markerY - 0.5f, 1e-5f);
    EXPECT_NEAR(marker->transform().localPosition.y, markerY - 0.5f, 1e-5f);
    EXPECT_TRUE(p.car->isBodyHitGround());  // true at start
    EXPECT_FALSE(p.car->isOnAir());
    p.car->isBodyHitGround(false);
    p.Steps(1);
    EXPECT_FALSE(p.car->isOnAir());  // the wheels touch the ground
}

TEST(CarController, DialsReadTheMotorShareAndTheSpeedShare) {
    Proving p;
    p.Race();
    GameManager* race = GameManager::InstanceIfAny();
    ASSERT_TRUE(race && race->boostMonitor && race->rpmMonitor);
    p.Steps(30);
    p.Pedals(true, false);
    p.Steps(40);
    const float motorBefore = p.MotorSpeed();
    const float volocity = p.car->volocity;
    p.Steps(1);
    EXPECT_NEAR(race->boostMonitor->current, std::fabs(motorBefore / p.car->powerTemp), 1e-4f);
    EXPECT_NEAR(race->rpmMonitor->current, volocity / p.car->maxSpeed, 1e-4f);
    EXPECT_GT(race->rpmMonitor->current, 0.1f);
    p.Pedals(false, false);
    p.Steps(1);
    EXPECT_EQ(race->boostMonitor->current, 0);  // no input, no power shown
}

// The race's top screen by name.
std::string Top() {
    const std::vector<std::string> names = StackManager::Instance()->Names();
    return names.empty() ? "" : names.back();
}

TEST(CarController, ADryTankKeepsTheDriveOffThroughAPauseUntilACanIsTaken) {
    for (bool canTaken : {false, true}) {
        SCOPED_TRACE(canTaken ? "a can in the wait" : "no can");
        Proving p;
        platform::LogCapture log;
        p.Race();
        p.Steps(30);
        p.Pedals(true, false);
        GameManager* race = GameManager::InstanceIfAny();
        race->TotalFuel = 0.1f;
        while (!race->isDeadFuelOnGoing()) p.Steps(1);
        ASSERT_FALSE(p.car->isWorking);

        p.input->InjectKeyPress(engine::Key::Escape);
        p.Seconds(0.5);
        ASSERT_EQ(Top(), "Paused");
        p.input->InjectKeyPress(engine::Key::Escape);  // resumes: the clock runs again
        p.Seconds(0.1);
        ASSERT_EQ(Top(), "GameManager");
        EXPECT_FALSE(p.car->isWorking) << "the held gas must not drive a dry car";
        EXPECT_TRUE(race->isDeadFuelOnGoing());

        if (canTaken) race->AddFuel(100);
        p.Seconds(3);
        EXPECT_EQ(p.car->isWorking, canTaken);
        EXPECT_EQ(Top(), canTaken ? "GameManager" : "GameOver");
        EXPECT_EQ(log.Count("LogScreen: Lost-Stage-0-OutOfFuel"), canTaken ? 0 : 1);
    }
}

}  // namespace
}  // namespace cars_test
