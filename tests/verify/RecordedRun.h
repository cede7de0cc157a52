// A run raced for real by the game binary (the bot on the first stage, the game closed after
// 20 s: a run kept as stopped), read back as a replay; and the same run forged.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace testing_support {

/// The bot's first 20 s on Level0, raced once per test program.
inline const replay::Replay& RecordedRun() {
    static const replay::Replay run = [] {
        TempDir dir;
        const std::string data = dir / "d";
        const GameRun race = RunGame(
            "--headless --offline --bot --scene Level0 --until 20 --data-dir '" + data + "'");
        std::string why;
        auto kept = replay::ReadReplayFile(replay::LastRunPath(data), &why);
        if (!kept) ADD_FAILURE() << "no run was kept: " << why << "\n" << race.output;
        return kept.value_or(replay::Replay{});
    }();
    return run;
}

/// The bytes of the recorded run after forge changed it, sealed with a correct checksum.
template <typename Forge>
std::string Forged(Forge forge) {
    replay::Replay run = RecordedRun();
    forge(run);
    return replay::Encode(run);
}

}  // namespace testing_support
