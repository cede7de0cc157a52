// An empty data folder under the system's temporary folder, so every benchmark run starts from
// a new player's settings.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

/// The folder name under the temporary folder, emptied.
inline std::string FreshDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir.string();
}

}  // namespace bench
