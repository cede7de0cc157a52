// The player's set-up a recording starts from, written back into the stored settings of a
// playback (its own scratch store), so the race reads what it read when it was recorded.
#pragma once

#include "replay/ReplayFile.h"

namespace replay {

/// Writes the recorded start set-up into the current stored settings: the selected car and
/// stage (both unlocked), the car's tuning levels, the nitro charges, the coin balance, the
/// car's best on the stage and the stage's targets reached.
void SeedProgress(const RaceSetup& setup);

/// The name of the scene of a stage ("Level0").
std::string StageScene(int stage);

}  // namespace replay
