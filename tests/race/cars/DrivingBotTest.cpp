/*
 * Runs a car on a proving ground with the bot installed in its engine and checks which pedals it
 * ends up holding. A test installs the bot, sets the scene with Race or Floating, advances it with
 * Steps and then reads the car's fields. gasHori and breakHori tell the two pedals apart, while
 * currentHori is their sum in effect: 1 for gas, -1 for brake.
 */
#include <gtest/gtest.h>

#include "CarRig.h"
#include "app/DrivingBot.h"

namespace cars_test {
namespace {

struct BotProving : Proving {
    BotProving() { app::InstallDrivingBot(engine, true); }
};

TEST(DrivingBot, IsInstalledOnlyWhenAskedFor) {
    Proving off;
    app::InstallDrivingBot(off.engine, false);
    EXPECT_EQ(off.engine.GetModule<app::DrivingBot>(), nullptr);
    BotProving on;
    EXPECT_NE(on.engine.GetModule<app::DrivingBot>(), nullptr);
}

TEST(DrivingBot, DrivesTheRaceCarThroughItsPedals) {
    BotProving p;
    p.Race();
    p.Steps(500);
    EXPECT_EQ(p.car->gasHori, 1);  // the on-screen pedal is what it holds
    EXPECT_EQ(p.car->currentHori, 1);
    EXPECT_GT(p.rigid->position().x, 80);
    EXPECT_LT(std::fabs(p.Tilt()), 30);
}

TEST(DrivingBot, BrakesWhenTheNoseClimbsTooFastOnTheGround) {
    BotProving p;
    p.Race();
    p.Steps(60);
    ASSERT_EQ(p.car->currentHori, 1);
    // The assertion above proves the gas was held, so a change after one step comes from this
    // spin.
    p.rigid->SetAngularVelocity(240);  // about to wheelie over
    p.Steps(1);
    EXPECT_EQ(p.car->breakHori, 1);
    EXPECT_EQ(p.car->currentHori, -1);
}

TEST(DrivingBot, AsANewPlayerItOnlyLetsGoOfTheGasAndNeverLooksAhead) {
    Proving p;
    app::InstallDrivingBot(p.engine, true, true);
    p.Race();
    p.Steps(60);
    ASSERT_EQ(p.car->gasHori, 1);
    p.rigid->SetAngularVelocity(240);  // the careful bot brakes here
    p.Steps(1);
    EXPECT_EQ(p.car->gasHori, 0);
    EXPECT_EQ(p.car->breakHori, 0);
    // A ramp that throws the car high is taken at full gas.
    Proving ramp;
    app::InstallDrivingBot(ramp.engine, true, true);
    ramp.Race();
    GameObject* kicker = ramp.engine.CreateObject("Kicker");
    kicker->tag = "Ground";
    kicker->AddComponent<engine::ChainCollider2D>()->points = {{60, 0}, {75, 6}, {76, 0}};
    bool rolled = false;
    // Stops 2 m short of the ramp's foot at x = 60, so a lifted pedal could only come from looking
    // ahead. The 20 s limit ends the loop if the car never gets there.
    while (ramp.rigid->position().x < 58 && ramp.engine.time().time < 20) {
        ramp.Steps(1);
        // The speed condition keeps a standing start, when the gas may still be up, from counting
        // as rolling.
        rolled |= ramp.car->isGrounded && ramp.car->gasHori == 0 && ramp.rigid->velocity().x > 3;
    }
    EXPECT_FALSE(rolled);
}

TEST(DrivingBot, RollsUpToACrestThatWouldThrowItHigh) {
    // The flat road is the control: the same loop must see no rolling there, which ties the lift
    // to the ramp.
    for (const bool ramp : {false, true}) {
        SCOPED_TRACE(ramp ? "a ramp that ends in a 6 m drop" : "flat road");
        BotProving p;
        p.Race();
        if (ramp) {
            GameObject* kicker = p.engine.CreateObject("Kicker");
            kicker->tag = "Ground";
            kicker->AddComponent<engine::ChainCollider2D>()->points = {{60, 0}, {75, 6}, {76, 0}};
        }
        bool rolled = false;
        while (p.rigid->position().x < 58 && p.engine.time().time < 20) {
            p.Steps(1);
            rolled |= p.car->isGrounded && p.car->gasHori == 0 && p.car->breakHori == 0 &&
                      p.rigid->velocity().x > 3;
        }
        EXPECT_EQ(rolled, ramp);
    }
}

TEST(DrivingBot, LevelsTheCarInTheAir) {
    struct Case {
        float tilt;
        float hori;
    };
    // The expected input has the opposite sign to the tilt: -45 degrees asks for 1, 50 degrees for
    // -1.
    for (const Case& c : {Case{-45, 1}, Case{50, -1}}) {
        SCOPED_TRACE(c.tilt);
        BotProving p;
        p.Floating();
        p.root->transform().localRotation = c.tilt;
        // Passes the rotation written to the transform on to physics, so the first step starts
        // from the tilted car.
        engine::PhysicsWorld::Ensure(p.engine).SyncTransforms();
        p.Steps(40);  // the bot looks for a car twice a second
        EXPECT_EQ(p.car->currentHori, c.hori);
    }
}

TEST(DrivingBot, FiresNitroOnASteepClimbWhileChargesLast) {
    BotProving p;
    OrvGameData::Instance()->nitroAmount(2);
    p.Race(0, 30);
    p.Steps(50 * 6);
    EXPECT_LT(OrvGameData::Instance()->nitroAmount(), 2);
    BotProving flat;
    // Sets the charges anew, so what the climb spent cannot affect the flat run's count.
    OrvGameData::Instance()->nitroAmount(2);
    flat.Race(0, 0);
    flat.Steps(50 * 6);
    EXPECT_EQ(OrvGameData::Instance()->nitroAmount(), 2);  // no climb, no nitro
}

TEST(DrivingBot, SaysHowTheRunEnded) {
    BotProving p;
    p.Race();
    p.Steps(100);
    // Captures from here on, so the count covers the death and the two steps after it; a message
    // repeated on the second step would fail.
    platform::LogCapture log;
    GameManager::InstanceIfAny()->CarDead();
    p.Steps(2);
    EXPECT_EQ(log.Count("DrivingBot: Proving car 0 on its roof at "), 1);
}

}  // namespace
}  // namespace cars_test
