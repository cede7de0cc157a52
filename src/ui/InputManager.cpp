/*
 * Keeps input shut or open through two switches, the flag canInput answers from and the event
 * system component. A timed close shuts both and leaves a routine to reopen them.
 */
#include "ui/InputManager.h"

#include "engine/core/Engine.h"

void InputManager::OnEnable() {
    if (firstEnableDone_) return;
    firstEnableDone_ = true;
    EnableTouch();
}

bool InputManager::canInput(float delay, bool disableOnAvailable) {
    const bool answer = isTouchAvailable;
    // The answer was taken before the gate closes, so the caller that closes it still gets true.
    if (answer && disableOnAvailable) CloseFor(delay);
    return answer;
}

void InputManager::DisableTouchForDelay(float delay) { CloseFor(delay); }

void InputManager::CloseFor(float delay) {
    isTouchAvailable = false;
    SetEventSystem(false);
    // The latest delay wins, even a shorter one: 2 s from t = 0, then 0.25 s at t = 1, reopens at
    // 1.25.
    if (corEnableTouch) StopRoutine(corEnableTouch);
    corEnableTouch = StartRoutine(EnbaleTouchAfterDelay(delay));
}

void InputManager::DisableTouch() {
    isTouchAvailable = false;
    SetEventSystem(false);
}

void InputManager::EnableTouch() {
    isTouchAvailable = true;
    SetEventSystem(true);
}

void InputManager::SetUITouchAble(bool isEnable) { isTouchAvailable = isEnable; }

void InputManager::SetEventSystem(bool enabled) {
    if (engine::Component* events = eventSystem.get()) events->SetEnabled(enabled);
}

engine::Routine InputManager::EnbaleTouchAfterDelay(float delay) {
    co_await engine::WaitUntilRealtime{engine().time().realtimeSinceStartup + delay};
    corEnableTouch = {};
    EnableTouch();
}
