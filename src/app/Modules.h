// The engine modules a run gets (window, rendering, audio, input, user interface, network)
// and the runner hooks they serve. Headless runs get the null back ends.
#pragma once

#include "app/Options.h"
#include "app/Runner.h"

namespace engine {
class Engine;
}

namespace app {

/// Adds the modules this run needs to engine and fills the hooks they serve.
void InstallModules(engine::Engine& engine, const Options& options, RunnerHooks& hooks);

/// Every race recorded and kept, the watch of the last run from its end screen and the best
/// run's ghost in a race (after InstallModules; a replay checked by --replay has none).
void InstallReplays(engine::Engine& engine);
/// The makers of the service locator's rows (src/app/InstallServices.cpp).
void InstallServices(engine::Engine& engine, const Options& options);
/// Input and audio: the SDL event pump, keys, pointer, controllers, the mixer.
void InstallInputAndAudio(engine::Engine& engine, const Options& options, RunnerHooks& hooks);
/// The window and the renderer (SDL2, or software/dummy when headless), the screenshot hook.
void InstallRender(engine::Engine& engine, const Options& options, RunnerHooks& hooks);
/// The user-interface event system and tweens, the tap and drag hooks.
void InstallUi(engine::Engine& engine, const Options& options, RunnerHooks& hooks);

}  // namespace app
