/*
 * Names the files of kept runs and writes and reads them. KeepRun encodes a finished run once and
 * uses those same bytes for the last run, the outbox and the best run. The checksum at the end of
 * the bytes ties the pieces together: it names the outbox file and is stored in the ghost track,
 * where ReadBestGhost compares it with the best replay on disk.
 */
#include "replay/ReplayStore.h"

#include <cstdio>

#include "platform/files.h"
#include "replay/ByteCodec.h"

namespace replay {

std::string ReplaysDir(const std::string& dataDir) {
    return dataDir + "/replays";
}

std::string LastRunPath(const std::string& dataDir) {
    return ReplaysDir(dataDir) + "/last.replay";
}

std::string BestRunPath(const std::string& dataDir, int car, int stage) {
    return ReplaysDir(dataDir) + "/best-car" + std::to_string(car) + "-stage" +
           std::to_string(stage) + ".replay";
}

std::string BestGhostPath(const std::string& dataDir, int car, int stage) {
    return ReplaysDir(dataDir) + "/best-car" + std::to_string(car) + "-stage" +
           std::to_string(stage) + ".ghost";
}

std::string RunOutboxDir(const std::string& dataDir) {
    return ReplaysDir(dataDir) + "/outbox";
}

// The checksum is padded to eight hex digits, so 0x1a2b gives "/run-00001a2b.replay": 20
// characters, within the 32 of the buffer.
std::string RunOutboxPath(const std::string& dataDir, std::uint32_t checksum) {
    char name[32];
    std::snprintf(name, sizeof name, "/run-%08x.replay", checksum);
    return RunOutboxDir(dataDir) + name;
}

std::optional<Replay> ReadReplayFile(const std::string& path, std::string* why) {
    const platform::FileText file = platform::ReadTextFile(path, kMaxReplayBytes);
    if (!file.text) {
        if (why) *why = "cannot read replay " + path + ": " + file.error;
        return std::nullopt;
    }
    std::string reason;
    std::optional<Replay> run = Decode(*file.text, &reason);
    if (!run && why) *why = "replay " + path + " refused: " + reason;
    return run;
}

namespace {

// A new best waits in the outbox for the game server's boards, under a name of its own, so
// a newer best never takes the place of one still being sent.
bool QueueForServer(const std::string& dataDir, const std::string& bytes, std::string& error) {
    error = platform::PrepareFolder(RunOutboxDir(dataDir), "the outbox of runs");
    if (!error.empty()) return false;
    // Named by the run's own checksum, so queueing the same run again replaces its file rather
    // than adding a second.
    return platform::ReplaceFile(RunOutboxPath(dataDir, bytes::TrailingU32(bytes)), bytes, error);
}

}  // namespace

bool KeepRun(const std::string& dataDir, const Replay& run, const GhostTrack* track,
             std::string& error) {
    error = platform::PrepareFolder(ReplaysDir(dataDir), "replay folder");
    if (!error.empty()) return false;
    const std::string bytes = Encode(run);
    std::string reason;
    if (!Decode(bytes, &reason)) {
        error = "the run would not read back: " + reason;  // never replace a good file with it
        return false;
    }
    // Written before the best is looked at, so a run that falls short of the best is still kept as
    // the last.
    if (!platform::ReplaceFile(LastRunPath(dataDir), bytes, error)) return false;
    const std::string bestPath = BestRunPath(dataDir, run.setup.car, run.setup.stage);
    const std::optional<Replay> best = ReadReplayFile(bestPath, nullptr);
    // A tie keeps the older run: 3700 m against a kept 3700 m stops here. A missing or refused
    // best file gives none, and the new run takes its place.
    if (best && best->outcome.distance >= run.outcome.distance) return true;
    // Queued first, so a best kept is never one the boards will not hear of.
    if (!QueueForServer(dataDir, bytes, error)) return false;
    if (!platform::ReplaceFile(bestPath, bytes, error)) return false;
    // The track must have been closed on the run's own last step. When it is left out, an older
    // ghost file stays on disk but names the replaced run, so ReadBestGhost refuses it.
    if (!track || track->endStep != run.outcome.endStep) return true;  // a best without a ghost
    // A copy, because the caller's track is const and the checksum is known only once the run is
    // encoded.
    GhostTrack tied = *track;
    tied.replayChecksum = bytes::TrailingU32(bytes);
    const std::string ghost = EncodeGhost(tied);
    if (!DecodeGhost(ghost, &reason)) {
        error = "the ghost track would not read back: " + reason;
        return false;
    }
    return platform::ReplaceFile(BestGhostPath(dataDir, run.setup.car, run.setup.stage), ghost,
                                 error);
}

std::optional<GhostTrack> ReadBestGhost(const std::string& dataDir, int car, int stage,
                                        std::string* why) {
    const auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return std::nullopt;
    };
    const std::string replayPath = BestRunPath(dataDir, car, stage);
    const platform::FileText best = platform::ReadTextFile(replayPath, kMaxReplayBytes);
    if (!best.text) return fail("no best run yet");
    std::string reason;
    // Only the verdict of the decoding matters here; the replay itself is dropped, and the raw
    // bytes serve for the checksum below.
    if (!Decode(*best.text, &reason)) return fail("replay " + replayPath + " refused: " + reason);
    const std::string ghostPath = BestGhostPath(dataDir, car, stage);
    const platform::FileText file = platform::ReadTextFile(ghostPath, kMaxGhostBytes);
    if (!file.text) return fail("no ghost track beside the best run");
    std::optional<GhostTrack> track = DecodeGhost(*file.text, &reason);
    if (!track) return fail("ghost " + ghostPath + " refused: " + reason);
    if (track->replayChecksum != bytes::TrailingU32(*best.text))
        return fail("the ghost track belongs to another run than " + replayPath);
    return track;
}

}  // namespace replay
