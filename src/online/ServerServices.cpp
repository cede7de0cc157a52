/*
 * Builds the client in a fixed order: child object, component, settings, then registration with
 * the player data store, so a push through the store meets a configured client.
 */
#include "online/ServerServices.h"

#include <memory>

#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "online/GameServerModule.h"
#include "online/OrvServerPush.h"

namespace online {

OrvServerParsingService* MakeServerParsingService(engine::GameObject& gameSystem,
                                                  GameServerSettings settings) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* child = engine.CreateObject("ServerParsingService", &gameSystem);
    auto* client = child->AddComponent<OrvServerParsingService>();
    client->Configure(std::move(settings));
    // The shared adapter holds the client only weakly, so registering it does not extend the
    // client's life.
    OrvGameData::Instance()->accountRegistry().SetPlayerDataPush(
        std::make_shared<OrvServerPush>(client));
    return client;
}

}  // namespace online

OrvServerParsingService* online::MakeServerParsingService(engine::GameObject& gameSystem) {
    // The pointer may be null, so it is tested before the settings are read.
    const auto* module = engine::Engine::Current().GetModule<GameServerModule>();
    return MakeServerParsingService(gameSystem, module ? module->settings() : GameServerSettings{});
}
