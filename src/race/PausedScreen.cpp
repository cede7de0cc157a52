/*
 * Opening the screen stops the clock and the car, and closing it only hides the banner. The three
 * button handlers pass their work to PressButton as a callback, which records the player's choice
 * in state_ and then calls the stack. That order matters, because the stack reads the choice as it
 * closes the screen.
 */
#include "race/PausedScreen.h"

#include "base/ICarDrive.h"
#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "engine/core/Time.h"
#include "race/RaceScreenCalls.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/StackManager.h"

namespace {
// Leaving the race from here locks every button until the scene has changed.
constexpr float kLeaveLockSeconds = input_locks::kLeaveRace;
constexpr float kTapLockSeconds = input_locks::kTap;
}  // namespace

void PausedScreen::OnEnable() {
    engine::Time::SetTimeScale(0);
    if (ICarDrive* car = RaceScreenCalls::PlayerCar()) car->StopCar();
    OrvGameSystem::Instance()->_tapdaqMediatorService->ShowBannter(true, BannerPosition::bottom);
}

void PausedScreen::OnDisable() {
    // A screen going with its scene at shutdown finds the locator gone: nothing to hide then.
    if (OrvGameSystem* system = OrvGameSystem::InstanceIfAny(); system)
        system->_tapdaqMediatorService->ShowBannter(false, BannerPosition::bottom);
}

void PausedScreen::OnCloseButtonPressed(engine::GameObject* button) {
    PressButton(button, kTapLockSeconds, ButtonBounce::Short,
                [self = engine::Weak<PausedScreen>(this)] {
                    // The callback holds the screen weakly, so if the screen is gone by the time
                    // it runs, nothing happens.
                    if (!self) return;
                    self->state_ = State::RESUME;
                    StackManager::Instance()->OnCloseButtonPressed();
                    RaceScreenCalls::LogScreen("BT-Resume");
                });
}

void PausedScreen::OnResetButtonPressed(engine::GameObject* button) {
    PressButton(button, kLeaveLockSeconds, ButtonBounce::Short,
                [self = engine::Weak<PausedScreen>(this)] {
                    if (!self) return;
                    // Restart does not close the screen through the stack as the other two buttons
                    // do, so it starts the clock itself.
                    engine::Time::SetTimeScale(1);
                    self->state_ = State::RESTART;
                    StackManager::Instance()->RestartGamePlay();
                    RaceScreenCalls::LogScreen("BT-RestartGamePlay");
                });
}

void PausedScreen::OnBackHomeButtonPressed(engine::GameObject* button) {
    PressButton(button, kLeaveLockSeconds, ButtonBounce::Full,
                [self = engine::Weak<PausedScreen>(this)] {
                    if (!self) return;
                    // Home makes the same stack call as resume; only this value tells the two
                    // apart, so it has to be set first.
                    self->state_ = State::EXIT;
                    StackManager::Instance()->OnCloseButtonPressed();
                    RaceScreenCalls::LogScreen("BT-BackHome");
                });
}
