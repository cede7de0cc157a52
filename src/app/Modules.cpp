#include "app/Modules.h"

#include "engine/core/Engine.h"

namespace app {

void InstallModules(engine::Engine&, const Options&, RunnerHooks&) {}

}  // namespace app
