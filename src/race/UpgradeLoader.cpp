/*
 * LoadUpgradeData first reads the four stored levels, each limited once to what its tables hold,
 * then looks up the values for the car, and last sets the fuel time and the dials. The dials come
 * after the car because they show its new power and speed as shares of the top entries. Level
 * keeps the levels in range, and Entry checks every index again, so a short or empty table gives a
 * logged substitute rather than a read past its end.
 */
#include "race/UpgradeLoader.h"

#include <algorithm>

#include "data/OrvGameData.h"
#include "data/TuneKey.h"
#include "platform/log.h"
#include "race/CarController.h"
#include "race/GameManager.h"
#include "race/OrvMonitorControl.h"

namespace {

constexpr int kTopLevel = 10;                // the last tuning level
constexpr float kCentreDropPerLevel = 0.2f;  // metres the centre of mass drops per suspension level

}  // namespace

int TopTuneLevel(std::initializer_list<const std::vector<float>*> tables) {
    int top = kTopLevel;
    // Tables of 11 and 8 entries give min(10, 7) = 7. Empty ones are skipped, since they would
    // give -1 and leave Level an upper limit below its lower one.
    for (const std::vector<float>* table : tables)
        if (!table->empty()) top = std::min(top, static_cast<int>(table->size()) - 1);
    return top;
}

CarController* UpgradeLoader::Car() {
    // The car found is kept; while there is none, each call searches again.
    if (!carController) carController = gameObject()->GetComponentInChildren<CarController>(true);
    return carController.get();
}

int UpgradeLoader::Level(TuneKey key,
                         std::initializer_list<const std::vector<float>*> tables) const {
    // A stored level may come from anywhere (an old store, the server, a script); clamped
    // here, once, every value derived from it reads the same level.
    const int stored = OrvGameData::Instance()->GetLevelTune(TuneCarKey(key, carID));
    const int level = std::clamp(stored, 0, TopTuneLevel(tables));
    if (level != stored)
        platform::Log::Debug("UpgradeLoader: car " + std::to_string(carID) + " " +
                             std::string(TuneKeyName(key)) + " level " + std::to_string(stored) +
                             " is beyond its table; using level " + std::to_string(level));
    return level;
}

float UpgradeLoader::Entry(const std::vector<float>& table, int index,
                           const char* tableName) const {
    if (table.empty()) {
        platform::Log::Debug("UpgradeLoader: car " + std::to_string(carID) + " has no " +
                             tableName + " table; using 0");
        return 0;
    }
    const int last = static_cast<int>(table.size()) - 1;
    if (index >= 0 && index <= last) return table[static_cast<size_t>(index)];
    // An index below 0 takes the first entry, one past the end the last.
    const int clamped = index < 0 ? 0 : last;
    platform::Log::Debug("UpgradeLoader: car " + std::to_string(carID) + " " + tableName +
                         " has no entry " + std::to_string(index) + "; using entry " +
                         std::to_string(clamped));
    return table[static_cast<size_t>(clamped)];
}

void UpgradeLoader::LoadUpgradeData(GameManager* gameManager) {
    const int engineLevel = Level(TuneKey::engine, {&engineUpgrade});
    const int speedLevel = Level(TuneKey::speed, {&speedUpgrade});
    // Suspension reads two tables, so its level is limited by the shorter one and both lookups and
    // the centre of mass use the same level.
    const int suspensionLevel = Level(TuneKey::suspension, {&rotateUpgrade, &rotateBalanceUpgrade});
    const int fuelLevel = Level(TuneKey::fuel, {&fuelUpgrade});
    if (CarController* car = Car()) {
        car->motorPower = Entry(engineUpgrade, engineLevel, "engineUpgrade");
        car->maxSpeed = Entry(speedUpgrade, speedLevel, "speedUpgrade");
        car->RotateForce = Entry(rotateUpgrade, suspensionLevel, "rotateUpgrade");
        // Read from the far end: level 0 takes entry 10, level 3 entry 7 and level 10 entry 0. In
        // a table of 8 entries level 0 still asks for entry 10, and Entry answers with entry 7.
        car->RotateBalance =
            Entry(rotateBalanceUpgrade, kTopLevel - suspensionLevel, "rotateBalanceUpgrade");
        // Level 5 gives an offset of 1 m, level 0 none.
        car->centerOfMassOffset = static_cast<float>(suspensionLevel) * kCentreDropPerLevel;
        // Derived from maxSpeed, so it has to follow the speed lookup above.
        car->wheelPartcleMiniSpeed = car->maxSpeed * 0.5f;
    } else {
        platform::Log::Debug("UpgradeLoader: car " + std::to_string(carID) +
                             " has no CarController");
    }
    if (!gameManager) return;
    gameManager->FuelTime = Entry(fuelUpgrade, fuelLevel, "fuelUpgrade");
    CarController* car = Car();
    // The last entry counts as the full dial: a motorPower of 900 in a table ending in 1200 gives
    // 0.75. An empty table gives 0, and the checks below then leave that dial alone instead of
    // dividing by zero.
    const float topPower = engineUpgrade.empty() ? 0 : engineUpgrade.back();
    const float topSpeed = speedUpgrade.empty() ? 0 : speedUpgrade.back();
    if (auto* boost = gameManager->boostMonitor.get(); boost && car && topPower != 0)
        boost->Intitialize(car->motorPower / topPower);
    if (auto* rpm = gameManager->rpmMonitor.get(); rpm && car && topSpeed != 0)
        rpm->Intitialize(car->maxSpeed / topSpeed);
}
