// Where the runs are kept: the folder replays/ in the data folder holds the last run
// ("last.replay") and the best run by distance of every car on every stage
// ("best-car2-stage0.replay"), with that best run's ghost track beside it
// ("best-car2-stage0.ghost"). Every file is replaced whole (temporary file, then rename), so
// a crash leaves the old run or the new one; a ghost track that names another replay than the
// one beside it is not shown. A new best also waits in replays/outbox/ until the game server
// has answered for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "replay/GhostTrack.h"
#include "replay/ReplayFile.h"

namespace replay {

/// dataDir + "/replays".
std::string ReplaysDir(const std::string& dataDir);
/// The file of the last run.
std::string LastRunPath(const std::string& dataDir);
/// The file of the best run of car on stage.
std::string BestRunPath(const std::string& dataDir, int car, int stage);

/// The file of the ghost track of the best run of car on stage.
std::string BestGhostPath(const std::string& dataDir, int car, int stage);
/// The folder where new bests wait to be sent to the game server (online/RunSender.h).
std::string RunOutboxDir(const std::string& dataDir);
/// The outbox file of the run whose file ends in checksum.
std::string RunOutboxPath(const std::string& dataDir, std::uint32_t checksum);

/// The replay in a file, or none with why set ("cannot read replay PATH: ...", "replay PATH
/// refused: cut short").
std::optional<Replay> ReadReplayFile(const std::string& path, std::string* why);

/// Keeps a finished run as the last one, and as the best of its car and stage when it went
/// farther than the one kept (or none readable is kept), with its ghost track (when given and
/// whole) beside it; a new best waits in the outbox for the game server too. False with error
/// set when a file could not be written; the files already there are left as they were.
bool KeepRun(const std::string& dataDir, const Replay& run, const GhostTrack* track,
             std::string& error);

/// The ghost track of the best run of car on stage, or none with why set ("no best run yet",
/// "ghost ... refused: ...", "the ghost track belongs to another run").
std::optional<GhostTrack> ReadBestGhost(const std::string& dataDir, int car, int stage,
                                        std::string* why);

}  // namespace replay
