#include "ui/QuitconfirmGame.h"

#include "ui/ButtonConvention.h"
#include "ui/GameController.h"
#include "ui/StackManager.h"

void QuitconfirmGame::OnStayButtonPressed(engine::GameObject* button) {
    PressButton(button, 0.25f, ButtonBounce::Short, [] { StackManager::Instance()->OnCloseButtonPressed(); });
}

void QuitconfirmGame::OnQuitButtonPressed(engine::GameObject* button) {
    PressButton(button, 0.25f, ButtonBounce::Full, [] {
        GameController::Instance()->QuitGame();
        StackManager::Instance()->OnCloseButtonPressed();
    });
}
