// Where the game finds the files it ships with, and how it writes its own. The asset folder
// holds lang/strings-xx.xml and data/*.json; HILLDASH_ASSETS overrides the folder fixed at
// build time. Files the game writes in its data folder are replaced whole, never edited in
// place, so a crash leaves the old content or the new one.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The folder of the shipped assets (no trailing slash): HILLDASH_ASSETS when set and not
/// empty, else the folder fixed at build time.
std::string AssetsDir();

/// Replaces the file at path with contents: writes path + ".tmp" beside it, flushes it to the
/// disk, then renames it over path. On failure the old file is untouched, the temporary file
/// is removed, error gets a one-line reason and the result is false.
bool ReplaceFile(const std::string& path, std::string_view contents, std::string& error);

}  // namespace platform
