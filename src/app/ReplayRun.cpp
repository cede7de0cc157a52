/*
 * Supports playing a recorded run in isolation and judging the result. ScratchFolder owns a
 * temporary data folder for as long as the object lives, GameRangeOf turns the catalog into the
 * limits a set-up is checked against, and the last two functions bound the playback's length and
 * turn its outcome into an exit code.
 */
#include "app/ReplayRun.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <iostream>

#include "content/GameCatalog.h"
#include "race/UpgradeLoader.h"
#include "replay/ReplayPlayer.h"

namespace app {

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "hilldash-replay-XXXXXX").string();
    if (ec) return;
    // mkdtemp replaces the six X's in place, so pattern then holds the real name. On failure path_
    // stays empty, and the destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

replay::GameRange GameRangeOf(const content::GameCatalog& catalog, float stepSeconds) {
    replay::GameRange game;
    // The nitro member is no level of the race's: its key holds at most what the nitro row
    // sells, as the charges do.
    game.maxNitroCharges = static_cast<int>(catalog.nitroPrices().size());
    for (const content::CarInfo& info : catalog.cars()) {
        replay::GameRange::Car& car = game.cars.emplace_back();
        // Returns a reference into this car's level array, so each line below assigns straight
        // into it.
        auto top = [&car](TuneKey key) -> int& { return car.topLevel[static_cast<size_t>(key)]; };
        top(TuneKey::engine) = TopTuneLevel({&info.engineUpgrade});
        top(TuneKey::suspension) = TopTuneLevel({&info.rotateUpgrade, &info.rotateBalanceUpgrade});
        top(TuneKey::fuel) = TopTuneLevel({&info.fuelUpgrade});
        top(TuneKey::speed) = TopTuneLevel({&info.speedUpgrade});
        top(TuneKey::nitro) = game.maxNitroCharges;
    }
    for (const content::StageInfo& stage : catalog.stages())
        game.stageTargets.push_back(static_cast<int>(stage.levelBonus.size()));
    // Rounded, not truncated: 0.02 as a float lies just below 0.02, and truncation would give
    // 19999 instead of 20000.
    game.stepMicros = static_cast<int>(std::lround(stepSeconds * 1e6));
    return game;
}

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
    // The outcome is empty when the playback was given up before the run ended, so it is tested
    // before being printed.
    if (const auto& got = player.outcome()) {
        std::cout << "; played " << replay::Describe(run.setup, *got) << ", " << got->coinsEarned
                  << " coins, step " << got->endStep << ")\n";
    } else {
        std::cout << "; the playback never ended)\n";
    }
    return 1;
}

}  // namespace app
