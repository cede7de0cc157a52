/*
 * Fills in the result screens and carries out the buttons of the lost, win and pause screens. Each
 * button hands its action to PressButton as a callback. The lost screen's actions set the clock
 * and load the next scene or run themselves, while the pause screen's resume and home record a
 * choice and let the stack manager close the screen and act on it.
 */
#include "race/EndScreens.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "online/OrvFireBaseManager.h"
#include "race/ICarDrive.h"
#include "race/OrvCounterManager.h"
#include "ui/ButtonConvention.h"
#include "ui/OrvGameSystem.h"
#include "ui/StackManager.h"

namespace {

void LogScreen(const std::string& name) {
    OrvGameSystem::Instance()->fireBaseManager->LogScreen(name);
}

// Null when no object is tagged "Player" or it carries no drive, so callers must check.
ICarDrive* Car() {
    engine::GameObject* body = engine::Engine::Current().FindWithTag("Player");
    return body ? body->GetComponent<ICarDrive>() : nullptr;
}

void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

// ---- GameOver

void GameOver::SetLevelScore(int score, int highScore) {
    SetText(txtScore, std::to_string(score) + "m");
    SetText(txtBestScore, std::to_string(highScore) + "m");
}

void GameOver::OnReplayButtonPressed(engine::GameObject* button) {
    PressButton(button, 0.25f, ButtonBounce::Short, [] {
        // The time scale is global and would outlast this screen, so it is set back to 1 before
        // the run restarts.
        engine::Time::SetTimeScale(1);
        StackManager::Instance()->RestartGamePlay();
        LogScreen("BT-RestartGamePlay");
    });
}

void GameOver::OnBackHomeButtonPressed(engine::GameObject* button) {
    PressButton(button, 0.25f, ButtonBounce::Full, [] {
        engine::Time::SetTimeScale(1);
        engine::Engine::Current().LoadScene("Home");
        LogScreen("BT-BackHome");
    });
}

// ---- OrvWinRace

void OrvWinRace::SetLevelScore(int bonus, int highScore) {
    // The first number is a coin bonus here, not a distance: 500 and 1200 give the bonus caption
    // followed by " +500", and "1200m".
    SetText(txtScore, OrvCounterManager::Localized("txt-bonus") + " +" + std::to_string(bonus));
    SetText(txtBestScore, std::to_string(highScore) + "m");
}

// ---- PausedScreen

void PausedScreen::OnEnable() {
    // Time scale 0 halts game time; the drive is switched off separately, which also silences the
    // engine sound.
    engine::Time::SetTimeScale(0);
    if (ICarDrive* car = Car()) car->StopCar();
}

void PausedScreen::OnCloseButtonPressed(engine::GameObject* button) {
    // The weak reference lets the callback do nothing if the screen is gone by the time it runs.
    PressButton(button, 0.25f, ButtonBounce::Short, [self = engine::Weak<PausedScreen>(this)] {
        if (!self) return;
        // The choice must be stored before the stack is told to close, because the stack reads it
        // then.
        self->state_ = PauseState::RESUME;
        StackManager::Instance()->OnCloseButtonPressed();
        LogScreen("BT-Resume");
    });
}

void PausedScreen::OnResetButtonPressed(engine::GameObject* button) {
    PressButton(button, 5, ButtonBounce::Short, [self = engine::Weak<PausedScreen>(this)] {
        if (!self) return;
        // Restart does not go through the stack's close, so it has to undo the pause's time scale
        // of 0 itself.
        engine::Time::SetTimeScale(1);
        self->state_ = PauseState::RESTART;
        StackManager::Instance()->RestartGamePlay();
        LogScreen("BT-RestartGamePlay");
    });
}

void PausedScreen::OnBackHomeButtonPressed(engine::GameObject* button) {
    PressButton(button, 5, ButtonBounce::Full, [self = engine::Weak<PausedScreen>(this)] {
        if (!self) return;
        // The clock is not touched here: leaving for home is left to the stack, which acts on
        // EXIT.
        self->state_ = PauseState::EXIT;
        StackManager::Instance()->OnCloseButtonPressed();
        LogScreen("BT-BackHome");
    });
}
