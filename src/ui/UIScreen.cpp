/*
 * Awake calls the virtual init, so an override has to call UIScreen::init to keep the push.
 */
#include "ui/UIScreen.h"

#include "engine/core/Time.h"
#include "ui/StackManager.h"

void UIScreen::Awake() {
    engine::Time::SetTargetFrameRate(60);
    init();
}

void UIScreen::init() {
    StackManager::Instance()->PushWindow(gameObject());
}
