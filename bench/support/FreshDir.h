// An empty data folder under the system's temporary folder, so every benchmark run starts from
// a new player's settings. The folder carries the process id, so two benchmarks run side by
// side (the way their figures are compared) never empty each other's folder; it is removed
// when the benchmark exits.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

/// The folder name-<process id> under the temporary folder, emptied.
inline std::string FreshDir(const std::string& name) {
    struct Removed {
        std::vector<std::filesystem::path> dirs;
        ~Removed() {
            for (const auto& dir : dirs) {
                std::error_code ignored;
                std::filesystem::remove_all(dir, ignored);
            }
        }
    };
    static Removed atExit;
    const auto dir =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    atExit.dirs.push_back(dir);
    return dir.string();
}

}  // namespace bench
