/*
 * Pumps the platform's HTTP client, or does nothing while no platform services exist.
 */
#include "online/GameServerModule.h"

#include "platform/services.h"

namespace online {

void GameServerModule::Pump(engine::Engine&) {
    if (platform::Services::HasCurrent()) platform::Services::Current().http().Pump();
}

}  // namespace online
