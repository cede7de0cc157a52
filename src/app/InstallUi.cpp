#include "app/Modules.h"

namespace app {

void InstallUi(engine::Engine&, const Options&, RunnerHooks&) {}

}  // namespace app
