/*
 * Handles the two buttons of the quit popup through PressButton: staying closes the top screen,
 * quitting calls QuitGame and then closes it too. The callbacks capture nothing, so they do not
 * rely on this component.
 */
#include "screens/home/QuitconfirmGame.h"

#include "base/InputLocks.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/GameController.h"
#include "screens/stack/StackManager.h"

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
