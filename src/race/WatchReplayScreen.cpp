/*
 * Passes a press of the close button to the stack manager, through PressButton's tap lock and
 * short bounce.
 */
#include "race/WatchReplayScreen.h"

#include "base/InputLocks.h"
#include "ui/ButtonConvention.h"
#include "ui/StackManager.h"

void WatchReplayScreen::OnCloseButtonPressed(engine::GameObject* button) {
    PressButton(button, input_locks::kTap, ButtonBounce::Short,
                [] { StackManager::Instance()->OnCloseButtonPressed(); });
}
