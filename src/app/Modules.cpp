#include "app/Modules.h"

#include "ui/StackManager.h"

namespace app {

void InstallModules(engine::Engine& engine, const Options& options, RunnerHooks& hooks) {
    // Input first: its events feed every later step of the frame.
    InstallInputAndAudio(engine, options, hooks);
    InstallRender(engine, options, hooks);
    InstallUi(engine, options, hooks);
    hooks.stack = [] {
        StackManager* stack = StackManager::InstanceIfAny();
        return stack ? stack->Names() : std::vector<std::string>{};
    };
}

}  // namespace app
