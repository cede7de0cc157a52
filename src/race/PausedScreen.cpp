#include "race/PausedScreen.h"

#include "ads/OrvAdServices.h"
#include "engine/core/Time.h"
#include "race/ICarDrive.h"
#include "race/RaceScreenCalls.h"
#include "ui/ButtonConvention.h"
#include "ui/StackManager.h"

namespace {
// Leaving the race from here locks every button until the scene has changed.
constexpr float kLeaveLockSeconds = 5;
constexpr float kTapLockSeconds = 0.25f;
}  // namespace

void PausedScreen::OnEnable() {
    engine::Time::SetTimeScale(0);
    if (ICarDrive* car = RaceScreenCalls::PlayerCar()) car->StopCar();
    OrvAdServices::Adapter().ShowBannter(true, BannerPosition::bottom);
}

void PausedScreen::OnDisable() {
    OrvAdServices::Adapter().ShowBannter(false, BannerPosition::bottom);
}

void PausedScreen::OnCloseButtonPressed(engine::GameObject* button) {
    PressButton(button, kTapLockSeconds, ButtonBounce::Short,
                [self = engine::Weak<PausedScreen>(this)] {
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
                    self->state_ = State::EXIT;
                    StackManager::Instance()->OnCloseButtonPressed();
                    RaceScreenCalls::LogScreen("BT-BackHome");
                });
}
