#include "app/Modules.h"

namespace app {

void InstallInputAndAudio(engine::Engine&, const Options&, RunnerHooks&) {}

}  // namespace app
