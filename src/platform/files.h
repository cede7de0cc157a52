// Where the game finds the files it ships with. The asset folder holds lang/strings-xx.xml
// and data/*.json; HILLDASH_ASSETS overrides the folder fixed at build time.
#pragma once

#include <string>

namespace platform {

/// The folder of the shipped assets (no trailing slash): HILLDASH_ASSETS when set and not
/// empty, else the folder fixed at build time.
std::string AssetsDir();

}  // namespace platform
