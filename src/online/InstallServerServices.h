// The game-server rows of the service locator:
//   serverParsing: the game server client, a component on the child "ServerParsingService" of
//                  "GameSystem", with the run's settings; it also becomes the way the player
//                  data store's pushes reach the server;
//   dataServer:    the data sync, a plain object the locator keeps, over that client.
// Both are made in the locator's fixed order (the client first). Until the account services
// exist, the data sync logs out of no Facebook account (it says so once) and the client hands
// the server's Apple identity to nobody (it says so once).
#pragma once

#include "engine/core/GameObject.h"
#include "online/OrvAPIConstant.h"
#include "online/OrvDataServerService.h"
#include "online/OrvServerParsingService.h"

class ServiceMakers;

namespace online {

/// Sets the makers of the game server client and data sync rows.
void InstallServerServices(ServiceMakers& makers, GameServerSettings settings);

/// Makes the game server client on a new child "ServerParsingService" of gameSystem and
/// installs it as the player data store's push (what the serverParsing maker does).
OrvServerParsingService* MakeServerParsingService(engine::GameObject& gameSystem,
                                                  GameServerSettings settings);
/// The same with the settings of the engine's GameServerModule (the build's without one).
OrvServerParsingService* MakeServerParsingService(engine::GameObject& gameSystem);

}  // namespace online
