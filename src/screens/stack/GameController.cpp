/*
 * Quitting is deferred: the request arms a half-second Invoke, and the invoked method asks the
 * platform to quit.
 */
#include "screens/stack/GameController.h"

#include "engine/core/Engine.h"
#include "platform/device.h"
#include "platform/log.h"

void GameController::QuitGame() {
    Invoke(&GameController::QuitGameWithDelay, 0.5f);
}

void GameController::QuitGameWithDelay() {
    platform::Log::Debug("GameController: quitting");
    platform::Device::Quit();
}
