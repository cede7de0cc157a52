// What a progress record may hold, read from the game's own data files (cars.json and
// stages.json in its assets/data folder): the car and stage ids that exist, each car's tuning
// tables (a level runs from 0 to the length of its price list) and each stage's level targets
// (a stage's level runs from 0 to the number of its targets).
#pragma once

#include <map>
#include <optional>
#include <string>

namespace server {

struct CarRules {
    std::map<std::string, int> topTuneLevel;  ///< "engine", ..., "nitro": the highest level
};

struct StageRules {
    int topLevel = 0;  ///< the number of the stage's level targets
};

class GameRules {
  public:
    /// The rules of the game whose data folder is dataDir; none (and error says why) when its
    /// files cannot be read as the game reads them.
    static std::optional<GameRules> Load(const std::string& dataDir, std::string& error);

    /// The car, none when no car has that id.
    const CarRules* Car(int id) const;
    /// The stage, none when no stage has that id.
    const StageRules* Stage(int id) const;

  private:
    std::map<int, CarRules> cars_;
    std::map<int, StageRules> stages_;
};

/// The game's data folder as the game finds it: HILLDASH_ASSETS, else the installed data folder
/// beside this executable, else the build tree's "assets" link; then its "data" folder.
std::string DefaultGameDataDir();

}  // namespace server
