/*
 * Awake goes through the virtual init, so an override loses the push unless it calls this one.
 */
#include "screens/stack/UIScreen.h"

#include "engine/core/Time.h"
#include "screens/stack/StackManager.h"

void UIScreen::Awake() {
    engine::Time::SetTargetFrameRate(60);
    init();
}

void UIScreen::init() {
    StackManager::Instance()->PushWindow(gameObject());
}
