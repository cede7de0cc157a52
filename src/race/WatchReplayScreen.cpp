#include "race/WatchReplayScreen.h"

#include "base/InputLocks.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/StackManager.h"

void WatchReplayScreen::OnCloseButtonPressed(engine::GameObject* button) {
    PressButton(button, input_locks::kTap, ButtonBounce::Short,
                [] { StackManager::Instance()->OnCloseButtonPressed(); });
}
