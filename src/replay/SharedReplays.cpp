/*
 * Picks the folder for runs the player shares, builds a file name from the run and writes the
 * encoded run there. SaveSharedReplay encodes first, because the name ends in the checksum taken
 * from those bytes.
 */
#include "replay/SharedReplays.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"
#include "replay/ByteCodec.h"

namespace replay {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Stops at one character, so the root "/" survives, while "runs//" becomes "runs".
std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

std::string SharedReplaysDir(const std::string& dataDir) {
    // Env gives an empty string for an unset variable, so one set to nothing also falls through to
    // the next choice.
    if (std::string dir = Env("HILLDASH_SHARE_DIR"); !dir.empty()) return WithoutTrailingSlash(dir);
    std::string documents = Env("XDG_DOCUMENTS_DIR");
    if (documents.empty()) {
        const std::string home = Env("HOME");
        if (home.empty()) return WithoutTrailingSlash(dataDir) + "/shared";
        documents = WithoutTrailingSlash(home) + "/Documents";
    }
    return WithoutTrailingSlash(documents) + "/Hill Dash";
}

std::string SharedReplayName(const Replay& run, std::uint32_t checksum) {
    char name[96];
    // Whole metres, rounded down: 3700.9 is named 3700m. A distance that is negative, infinite or
    // not a number is named 0m.
    const long metres = std::isfinite(run.outcome.distance) && run.outcome.distance > 0
                            ? std::lround(std::floor(run.outcome.distance))
                            : 0;
    std::snprintf(name, sizeof name, "HillDash-Level%d-car%d-%ldm-%08x.replay", run.setup.stage,
                  run.setup.car, metres, static_cast<unsigned>(checksum));
    return name;
}

std::optional<std::string> SaveSharedReplay(const std::string& dir, const Replay& run,
                                            std::string& error) {
    error = platform::PrepareFolder(dir, "folder for saved runs");
    if (!error.empty()) return std::nullopt;
    const std::string bytes = Encode(run);
    const std::string path = dir + "/" + SharedReplayName(run, bytes::TrailingU32(bytes));
    if (!platform::ReplaceFile(path, bytes, error)) return std::nullopt;
    return path;
}

}  // namespace replay
