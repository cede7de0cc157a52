/*
 * Adds the game server module to the engine, replacing the default rootApi only when the options
 * name a server.
 */
#include "app/Modules.h"
#include "engine/core/Engine.h"
#include "online/GameServerModule.h"

namespace app {

void InstallNetwork(engine::Engine& engine, const Options& options, RunnerHooks&) {
    GameServerSettings settings;
    if (options.server) settings.rootApi = *options.server;
    engine.AddModule<online::GameServerModule>(std::move(settings));
}

}  // namespace app
