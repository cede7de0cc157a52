// Shared set-up of the player data tests: a fresh engine and platform services over a
// temporary data folder with a real SQLite settings file.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "platform/services.h"

namespace datatest {

/// A new empty folder under the system's temporary folder.
inline std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hd_data_XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) ADD_FAILURE() << "cannot create a temporary folder";
    return pattern;
}

/// Removes the folder when the test ends (declared first, so it goes last).
struct TempDir {
    std::string path = MakeTempDir();
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

/// An engine and offline services over a temporary folder.
class DataTest : public ::testing::Test {
  protected:
    TempDir tmp;
    // Before the engine: the services outlive it, for the OnDisable/OnDestroy at teardown.
    platform::Services services{tmp.path, /*offline*/ true};
    engine::Engine engine;

    platform::Settings& prefs() { return services.settings(); }
    OrvGameData& store() { return *OrvGameData::Instance(); }
};

}  // namespace datatest

/// Failures show a record as its JSON text.
inline void PrintTo(const OrvData& data, std::ostream* out) {
    *out << data.ToJsonText();
}
