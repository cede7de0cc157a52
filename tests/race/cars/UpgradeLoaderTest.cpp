/*
 * Stores upgrade levels, brings a car into a race and compares its tuning with the catalogue's
 * tables. The levels must be stored before Race, because the values are read right after it.
 * Levels outside 0 to 10 are clamped, and the car can also be tuned without a race manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "CarRig.h"
#include "content/GameCatalog.h"
#include "race/OrvMonitorControl.h"

namespace cars_test {
namespace {

// Stores the levels as given, without clamping, so a test can plant values outside the tables. A
// key is the upgrade's name followed by the car's id, such as "engine3".
void StoreLevels(const std::map<std::string, int>& levels) {
    for (const auto& [key, level] : levels) OrvGameData::Instance()->SetLevelTune(key, level);
}

TEST(UpgradeLoader, LevelsPickTheirTableEntriesAndTheBalanceReadsBackwards) {
    struct Case {
        int carId;
        int engine, speed, suspension, fuel;
    };
    // Covers the lowest and highest entries and a mix; the mix gives the four upgrades different
    // levels, so reading one under another's key would show.
    for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{3, 3, 7, 4, 2}, Case{5, 10, 10, 10, 10}}) {
        SCOPED_TRACE("car " + std::to_string(c.carId));
        Proving p;
        const std::string id = std::to_string(c.carId);
        StoreLevels({{"engine" + id, c.engine},
                     {"speed" + id, c.speed},
                     {"suspension" + id, c.suspension},
                     {"fuel" + id, c.fuel}});
        p.Race(c.carId);
        const content::CarInfo& info = *content::GameCatalog::Get().Car(c.carId);
        auto* loader = p.root->GetComponent<UpgradeLoader>();
        EXPECT_EQ(loader->carID, c.carId);
        EXPECT_FLOAT_EQ(p.car->motorPower, info.engineUpgrade[c.engine]);
        EXPECT_FLOAT_EQ(p.car->maxSpeed, info.speedUpgrade[c.speed]);
        EXPECT_FLOAT_EQ(p.car->RotateForce, info.rotateUpgrade[c.suspension]);
        // This table is read from its far end: suspension level 4 takes entry 6, level 0 entry 10
        // and level 10 entry 0.
        EXPECT_FLOAT_EQ(p.car->RotateBalance, info.rotateBalanceUpgrade[10 - c.suspension]);
        EXPECT_FLOAT_EQ(p.car->centerOfMassOffset, c.suspension * 0.2f);
        EXPECT_FLOAT_EQ(p.car->wheelPartcleMiniSpeed, info.speedUpgrade[c.speed] * 0.5f);
        GameManager* race = GameManager::InstanceIfAny();
        ASSERT_TRUE(race);
        EXPECT_FLOAT_EQ(race->FuelTime, info.fuelUpgrade[c.fuel]);
        // The dial's maximum is 180 at level 10 and shrinks in proportion to the table entry at
        // lower levels.
        EXPECT_FLOAT_EQ(race->boostMonitor->max,
                        180 * info.engineUpgrade[c.engine] / info.engineUpgrade[10]);
        EXPECT_FLOAT_EQ(race->rpmMonitor->max,
                        180 * info.speedUpgrade[c.speed] / info.speedUpgrade[10]);
    }
}

TEST(UpgradeLoader, TopSuspensionLowersTheCentreOfMassByTwoMetres) {
    Proving low;
    StoreLevels({{"suspension0", 10}});
    low.Race(0);
    // Read before the first step, because the offset of 10 * 0.2 = 2 m reaches the marker and the
    // rigid body during that step.
    const float markerY = low.car->centerOfMass->transform().localPosition.y;
    low.Steps(1);
    EXPECT_NEAR(low.rigid->centerOfMass().y, markerY - 2.0f, 1e-5f);
    EXPECT_NEAR(low.car->centerOfMass->transform().localPosition.y, markerY - 2.0f, 1e-5f);
}

TEST(UpgradeLoader, ALevelBeyondItsTableUsesTheLastEntryAndSaysSoOnce) {
    Proving p;
    StoreLevels({{"engine0", 14}});
    // Starts before Race, since that is where the level is looked up and the warning logged.
    platform::LogCapture log;
    p.Race(0);
    const content::CarInfo& info = *content::GameCatalog::Get().Car(0);
    EXPECT_FLOAT_EQ(p.car->motorPower, info.engineUpgrade.back());
    EXPECT_EQ(log.Count("UpgradeLoader:"), 1);
    EXPECT_TRUE(log.Contains("engine level 14 is beyond its table; using level 10"));
    p.Steps(5);  // and the race goes on
}

// Whatever is stored (an old store, the server's record, a script), every value derived from a
// suspension level reads the same clamped level, and the race runs.
TEST(UpgradeLoader, EveryValueOfAnOutOfRangeLevelUsesTheSameClampedLevel) {
    struct Case {
        int stored;
        int used;
    };
    // The extremes matter because the level feeds arithmetic: with the smallest int left
    // unclamped, 10 - level would overflow, and 100000 would give an offset of 20000 m.
    for (const Case c :
         {Case{12, 10}, Case{1000, 10}, Case{100000, 10}, Case{-100000, 0},
          Case{std::numeric_limits<int>::min(), 0}, Case{std::numeric_limits<int>::max(), 10}}) {
        SCOPED_TRACE(c.stored);
        Proving p;
        const content::CarInfo& info =
            *content::GameCatalog::Get().Car(0);  // this engine's catalog
        StoreLevels({{"suspension0", c.stored}, {"fuel0", c.stored}});
        p.Race(0);
        EXPECT_FLOAT_EQ(p.car->RotateForce, info.rotateUpgrade[c.used]);
        EXPECT_FLOAT_EQ(p.car->RotateBalance, info.rotateBalanceUpgrade[10 - c.used]);
        EXPECT_FLOAT_EQ(p.car->centerOfMassOffset, c.used * 0.2f);
        EXPECT_FLOAT_EQ(GameManager::InstanceIfAny()->FuelTime, info.fuelUpgrade[c.used]);
        // A second of driving would expose an offset that upsets the physics, as the body's
        // position would stop being finite.
        p.Steps(50);
        EXPECT_TRUE(std::isfinite(p.rigid->position().y));
    }
}

TEST(UpgradeLoader, WithoutARaceManagerOnlyTheCarIsTuned) {
    Proving p;
    StoreLevels({{"speed2", 4}});
    p.Spawn(2);
    // With null there is no fuel time or dial to set, so the loader must skip those and still give
    // the car its speed, here entry 4 of car 2's table.
    p.root->GetComponent<UpgradeLoader>()->LoadUpgradeData(nullptr);
    EXPECT_FLOAT_EQ(p.car->maxSpeed, content::GameCatalog::Get().Car(2)->speedUpgrade[4]);
}

}  // namespace
}  // namespace cars_test
