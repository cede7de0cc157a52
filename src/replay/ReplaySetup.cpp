/*
 * Overwrites the stored settings of one car and stage with the values a recording holds, and turns
 * a stage number into the name of its scene.
 */
#include "replay/ReplaySetup.h"

#include "data/ProgressKeys.h"
#include "data/TuneKey.h"
#include "platform/services.h"

namespace replay {

void SeedProgress(const RaceSetup& s) {
    platform::Settings& prefs = platform::Prefs();
    prefs.SetInt(ProgressKeys::SELECTED_CAR, s.car);
    prefs.SetInt(ProgressKeys::SELECTED_LEVEL, s.stage);
    prefs.SetInt(ProgressKeys::Car(s.car), ProgressKeys::UNLOCKED);
    prefs.SetInt(ProgressKeys::Level(s.stage), ProgressKeys::UNLOCKED);
    // Each tuning level sits in the array at the number of its enum value, so the order of TuneKey
    // must match the order in which the levels were recorded.
    for (TuneKey key : kAllTuneKeys)
        prefs.SetInt(TuneCarKey(key, s.car), s.tuning[static_cast<int>(key)]);
    prefs.SetInt(ProgressKeys::NITRO, s.nitroCharges);
    prefs.SetInt(ProgressKeys::COIN, s.coins);
    // What the run read as absent is absent again (a scratch copy of a later store has it).
    const std::string best = ProgressKeys::MaxDistance(s.car, s.stage);
    // Zero or less counts as no record, so the key is removed instead of being stored as 0.
    if (s.bestDistance > 0) {
        prefs.SetFloat(best, s.bestDistance);
    } else {
        prefs.DeleteKey(best);
    }
    const std::string reached = ProgressKeys::LevelStage(s.stage);
    if (s.targetsReached > 0) {
        prefs.SetInt(reached, s.targetsReached);
    } else {
        prefs.DeleteKey(reached);
    }
}

std::string StageScene(int stage) {
    return "Level" + std::to_string(stage);
}

}  // namespace replay
