// Runs the player keeps to share: a copy of a replay file in a folder of the player's own
// (not the hidden data folder), named after the stage, the car and the distance, which any
// copy of the game plays with `hilldash --replay FILE`. The same run saved twice is one file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "replay/ReplayFile.h"

namespace replay {

/// The folder saved runs go to: HILLDASH_SHARE_DIR when set; else "Hill Dash" in the player's
/// documents folder (XDG_DOCUMENTS_DIR, else HOME/Documents); with no home at all, "shared"
/// in dataDir. No trailing slash.
std::string SharedReplaysDir(const std::string& dataDir);

/// The file name of a saved run whose bytes end in checksum:
/// "HillDash-Level0-car2-3700m-1a2b3c4d.replay".
std::string SharedReplayName(const Replay& run, std::uint32_t checksum);

/// Writes run into dir (created when missing) and gives its path, or none with error set to
/// one line naming the path.
std::optional<std::string> SaveSharedReplay(const std::string& dir, const Replay& run,
                                            std::string& error);

}  // namespace replay
