// The pieces of `hilldash --replay FILE`: the run plays in a scratch data folder seeded with
// the set-up the recording started from, so the player's own progress (coins, bests, levels,
// play counter) is never opened, let alone changed; the folder is removed at exit.
#pragma once

#include <string>

#include "replay/ReplayFile.h"
#include "replay/SetupCheck.h"

namespace content {
class GameCatalog;
}
namespace replay {
class ReplayPlayer;
}

namespace app {

/// A fresh folder under the system's temporary folder, removed with everything in it when
/// this goes away.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    /// The folder, or empty when none could be made.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

/// What the game of this catalog has for a run to start from, on physics steps of stepSeconds.
replay::GameRange GameRangeOf(const content::GameCatalog& catalog, float stepSeconds);

/// Seconds of game time after which a playback that has not ended is given up.
double PlaybackLimitSeconds(const replay::Replay& run);

/// Prints "Replay: verified ..." or "Replay: does not reproduce ..." and gives the exit code.
int ReportPlayback(const replay::ReplayPlayer& player);

}  // namespace app
