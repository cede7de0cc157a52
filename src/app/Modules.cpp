/*
 * Puts a run's engine together: each installer adds its modules to the same engine, and some also
 * fill runner hooks. InstallReplays has to come after InstallModules, because it looks up the
 * ServiceMakers that InstallServices adds.
 */
#include "app/Modules.h"

#include "app/BrowserPage.h"
#include "app/DrivingBot.h"
#include "base/ServiceMakers.h"
#include "replay/LastRunWatch.h"
#include "replay/RaceGhost.h"
#include "replay/ReplayRecorder.h"
#include "screens/stack/StackManager.h"

namespace app {

void InstallReplays(engine::Engine& engine) {
    auto* recorder = engine.AddModule<replay::ReplayRecorder>();
    auto* watch = engine.AddModule<replay::LastRunWatch>(*recorder);
    // Passed as a call, so the ghost learns the watch's state when it asks, not as it was here.
    engine.AddModule<replay::RaceGhost>([watch] { return watch->ShowingReplay(); });
    if (auto* makers = engine.GetModule<ServiceMakers>())
        replay::InstallReplayServices(*makers, *watch);
}

void InstallModules(engine::Engine& engine, const Options& options, RunnerHooks& hooks) {
    // Input first: its events feed every later step of the frame.
    InstallInputAndAudio(engine, options, hooks);
    InstallRender(engine, options, hooks);
    InstallUi(engine, options, hooks);
    InstallDrivingBot(engine, options.bot, options.newPlayer);
    InstallServices(engine, options);
    // Headless runs hear nothing from outside their script, the page included.
    if (!options.headless) InstallBrowserPage(engine);
    // Set with or without the bot, so a script can work the pedals itself.
    hooks.pedal = [&engine](const std::string& pedal, bool down) {
        return PressPedal(engine, pedal, down);
    };
    hooks.stack = [] {
        // Without a stack manager the answer is an empty list.
        StackManager* stack = StackManager::InstanceIfAny();
        return stack ? stack->Names() : std::vector<std::string>{};
    };
}

}  // namespace app
