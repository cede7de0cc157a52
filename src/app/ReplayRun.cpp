/*
 * Supports the check of a recorded run: it makes and removes the temporary data folder, limits how
 * long playback may last, and turns the player's verdict into a printed line and an exit code, 0
 * when reproduced and 1 otherwise.
 */
#include "app/ReplayRun.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>

#include "replay/ReplayPlayer.h"

namespace app {

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "hilldash-replay-XXXXXX").string();
    if (ec) return;
    // mkdtemp replaces the X's in place, so pattern now holds the real name. On failure path_
    // stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

// For example, 6000 steps of 20000 microseconds are 120 s, so the limit is 180 s.
double PlaybackLimitSeconds(const replay::Replay& run) {
    // The recorded steps, the scene's start and the end wait, with room to spare.
    return run.outcome.endStep * (run.setup.stepMicros / 1e6) + 60;
}

int ReportPlayback(const replay::ReplayPlayer& player) {
    const replay::Replay& run = player.run();
    if (player.Reproduced()) {
        std::cout << "Replay: verified " << replay::Describe(run.setup, run.outcome) << "\n";
        return 0;
    }
    std::cout << "Replay: does not reproduce (recorded " << replay::Describe(run.setup, run.outcome)
              << ", " << run.outcome.coinsEarned << " coins, step " << run.outcome.endStep;
    if (const auto& got = player.outcome()) {
        std::cout << "; played " << replay::Describe(run.setup, *got) << ", " << got->coinsEarned
                  << " coins, step " << got->endStep << ")\n";
    } else {
        std::cout << "; the playback never ended)\n";
    }
    return 1;
}

}  // namespace app
