// Where the runs are kept: the folder replays/ in the data folder holds the last run
// ("last.replay") and the best run by distance of every car on every stage
// ("best-car2-stage0.replay"). Every file is replaced whole (temporary file, then rename), so
// a crash leaves the old run or the new one.
#pragma once

#include <optional>
#include <string>

#include "replay/ReplayFile.h"

namespace replay {

/// dataDir + "/replays".
std::string ReplaysDir(const std::string& dataDir);
/// The file of the last run.
std::string LastRunPath(const std::string& dataDir);
/// The file of the best run of car on stage.
std::string BestRunPath(const std::string& dataDir, int car, int stage);

/// The replay in a file, or none with why set ("cannot read replay PATH: ...", "replay PATH
/// refused: cut short").
std::optional<Replay> ReadReplayFile(const std::string& path, std::string* why);

/// Keeps a finished run as the last one, and as the best of its car and stage when it went
/// farther than the one kept (or none readable is kept). False with error set when a file
/// could not be written; the files already there are left as they were.
bool KeepRun(const std::string& dataDir, const Replay& run, std::string& error);

}  // namespace replay
