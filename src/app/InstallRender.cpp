#include "app/Modules.h"

namespace app {

void InstallRender(engine::Engine&, const Options&, RunnerHooks&) {}

}  // namespace app
