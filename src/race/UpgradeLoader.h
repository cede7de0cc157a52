// Turns the player's tuning levels for one car into its drive and its fuel use. On the root
// of every car template; the stage set-up calls LoadUpgradeData once the car is created,
// before the car starts. Levels are stored under the tuning key's name and the car number
// ("engine3"); each table has one entry per level, 0 to 10. A stored level outside its tables
// is read as the nearest level they have, for every value derived from it (one log line).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "data/TuneKey.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CarController;
class GameManager;

/// The highest level a set of tuning tables serves: the last entry of the shortest (an empty
/// table serves every level), at most 10.
int TopTuneLevel(std::initializer_list<const std::vector<float>*> tables);

class UpgradeLoader : public engine::Component {
  public:
    /// The car's number, used in the tuning keys.
    int carID = 0;
    /// The car's drive.
    engine::Weak<CarController> carController;
    /// motorPower (the driven wheel's target speed, degrees per second) by engine level.
    std::vector<float> engineUpgrade;
    /// Top speed (metres per second) by speed level.
    std::vector<float> speedUpgrade;
    /// Turning force with a wheel on the ground (newton-metres) by suspension level.
    std::vector<float> rotateUpgrade;
    /// Turning force in the air (newton-metres), read backwards by suspension level; 11 entries.
    std::vector<float> rotateBalanceUpgrade;
    /// Seconds between fuel ticks by fuel level.
    std::vector<float> fuelUpgrade;

    /// Applies the stored levels to the car and the race manager (its fuel time and dials);
    /// with no race manager only the car is tuned.
    void LoadUpgradeData(GameManager* gameManager);

  private:
    int Level(TuneKey key, std::initializer_list<const std::vector<float>*> tables) const;
    float Entry(const std::vector<float>& table, int index, const char* tableName) const;
    CarController* Car();
};
