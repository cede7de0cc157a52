/*
 * Keeps one open flag per engine run and switches the scene's event system along with it. A timed
 * closing starts a routine that opens both again, and a newer timed closing replaces the pending
 * one.
 */
#include "screens/stack/InputManager.h"

#include "engine/core/Engine.h"

namespace {

// The gate's state for one engine's run.
struct Gate {
    bool open = true;
};

}  // namespace

bool InputManager::isTouchAvailable() {
    return engine::Engine::Current().RunLocal<Gate>().open;
}

void InputManager::SetGate(bool open) {
    engine::Engine::Current().RunLocal<Gate>().open = open;
}

void InputManager::OnEnable() {
    // Later enables must not open a gate that has been closed in the meantime.
    if (firstEnableDone_) return;
    firstEnableDone_ = true;
    EnableTouch();
}

bool InputManager::canInput(float delay, bool disableOnAvailable) {
    const bool answer = isTouchAvailable();
    if (answer && disableOnAvailable) CloseFor(delay);
    return answer;
}

void InputManager::DisableTouchForDelay(float delay) {
    CloseFor(delay);
}

void InputManager::CloseFor(float delay) {
    SetGate(false);
    SetEventSystem(false);
    // Left running, the older routine would open the gate at its own deadline, possibly before
    // this delay is over.
    if (corEnableTouch) StopRoutine(corEnableTouch);
    corEnableTouch = StartRoutine(EnbaleTouchAfterDelay(delay));
}

void InputManager::DisableTouch() {
    SetGate(false);
    SetEventSystem(false);
}

void InputManager::EnableTouch() {
    SetGate(true);
    SetEventSystem(true);
}

void InputManager::SetUITouchAble(bool isEnable) {
    SetGate(isEnable);
}

void InputManager::SetEventSystem(bool enabled) {
    if (engine::Component* events = eventSystem.get()) events->SetEnabled(enabled);
}

engine::Routine InputManager::EnbaleTouchAfterDelay(float delay) {
    co_await engine::WaitUntilRealtime{engine().time().realtimeSinceStartup + delay};
    // Cleared first, so that a later CloseFor does not try to stop a routine that has done its
    // work.
    corEnableTouch = {};
    EnableTouch();
}
