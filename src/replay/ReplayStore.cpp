#include "replay/ReplayStore.h"

#include "platform/files.h"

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

bool KeepRun(const std::string& dataDir, const Replay& run, std::string& error) {
    error = platform::PrepareFolder(ReplaysDir(dataDir), "the replay folder");
    if (!error.empty()) return false;
    const std::string bytes = Encode(run);
    std::string reason;
    if (!Decode(bytes, &reason)) {
        error = "the run would not read back: " + reason;  // never replace a good file with it
        return false;
    }
    if (!platform::ReplaceFile(LastRunPath(dataDir), bytes, error)) return false;
    const std::string bestPath = BestRunPath(dataDir, run.setup.car, run.setup.stage);
    const std::optional<Replay> best = ReadReplayFile(bestPath, nullptr);
    if (best && best->outcome.distance >= run.outcome.distance) return true;
    return platform::ReplaceFile(bestPath, bytes, error);
}

}  // namespace replay
