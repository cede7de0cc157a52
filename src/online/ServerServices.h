// How the service locator makes the game server client and the data sync:
//   1. serverParsingService = online::MakeServerParsingService(*gameSystemObject): the client
//      as a component on a new child "ServerParsingService" of the locator's object, with the
//      run's settings, installed as the way the player data store's pushes reach the server;
//   2. dataServerService = std::make_unique<OrvDataServerService>(serverParsingService);
//   3. once the Facebook service exists: dataServerService->SetFacebookLogout(...); once the
//      Apple sign-in service exists: serverParsingService->SetAppleIdentityReceiver(...).
// The settings come from the app's GameServerModule (the build's base address unless --server
// gives another); without that module, the build's defaults.
#pragma once

#include "engine/core/GameObject.h"
#include "online/OrvAPIConstant.h"
#include "online/OrvServerParsingService.h"

namespace online {

/// Creates the game server client on a new child "ServerParsingService" of gameSystem and
/// installs it as the player data store's push.
OrvServerParsingService* MakeServerParsingService(engine::GameObject& gameSystem,
                                                  GameServerSettings settings);
/// The same with the run's settings (those of the engine's GameServerModule, if any).
OrvServerParsingService* MakeServerParsingService(engine::GameObject& gameSystem);

}  // namespace online
