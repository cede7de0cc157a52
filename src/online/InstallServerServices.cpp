#include "online/InstallServerServices.h"

#include <memory>

#include "base/OrvGameSystem.h"
#include "base/ServiceMakers.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "online/GameServerModule.h"
#include "online/ServerPush.h"
#include "platform/services.h"

namespace online {

void InstallServerServices(ServiceMakers& makers, GameServerSettings settings) {
    // The client the data sync is made over, shared by the two makers of one locator.
    auto client = std::make_shared<engine::Weak<OrvServerParsingService>>();
    makers.Set(ServiceRow::serverParsing, [client, settings](OrvGameSystem& system) {
        *client = MakeServerParsingService(*system.gameObject(), settings);
        system.serverParsingService = client->get();
    });
    makers.Set(ServiceRow::dataServer, [client](OrvGameSystem& system) {
        system.dataServerService =
            system.Keep(std::make_unique<OrvDataServerService>(client->get()));
    });
}

OrvServerParsingService* MakeServerParsingService(engine::GameObject& gameSystem,
                                                  GameServerSettings settings) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* child = engine.CreateObject("ServerParsingService", &gameSystem);
    auto* client = child->AddComponent<OrvServerParsingService>();
    client->Configure(std::move(settings));
    // The store lives on the platform's settings; a locator made while its engine is torn
    // down after the platform has no store to connect.
    if (platform::Services::HasCurrent())
        OrvGameData::Instance()->accountRegistry().SetPlayerDataPush(
            std::make_shared<ServerPush>(client));
    return client;
}

OrvServerParsingService* MakeServerParsingService(engine::GameObject& gameSystem) {
    const auto* module = engine::Engine::Current().GetModule<GameServerModule>();
    return MakeServerParsingService(gameSystem, module ? module->settings() : GameServerSettings{});
}

}  // namespace online
