/*
 * Sends both answers through the button bounce and closes through the screen stack; quitting calls
 * the game controller first and then closes the popup as well.
 */
#include "ui/QuitconfirmGame.h"

#include "base/InputLocks.h"
#include "ui/ButtonConvention.h"
#include "ui/GameController.h"
#include "ui/StackManager.h"

void QuitconfirmGame::OnStayButtonPressed(engine::GameObject* button) {
    PressButton(button, input_locks::kTap, ButtonBounce::Short,
                [] { StackManager::Instance()->OnCloseButtonPressed(); });
}

void QuitconfirmGame::OnQuitButtonPressed(engine::GameObject* button) {
    PressButton(button, input_locks::kTap, ButtonBounce::Full, [] {
        GameController::Instance()->QuitGame();
        StackManager::Instance()->OnCloseButtonPressed();
    });
}
