#include "platform/files.h"

#include <cstdlib>

namespace platform {

std::string AssetsDir() {
    if (const char* env = std::getenv("HILLDASH_ASSETS"); env && *env) return env;
    return HD_ASSETS_DIR;
}

}  // namespace platform
