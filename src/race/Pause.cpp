/*
 * Each handler does its work at once and sets the shared time scale itself: Pausing puts it to 0,
 * and Resume, Retry and Exit each put it back to 1. The player's car is looked up at the moment it
 * is stopped or resumed and is not kept, so a scene without a car still pauses and resumes.
 */
#include "race/Pause.h"

#include "base/ICarDrive.h"
#include "base/OrvGameSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "race/RaceScreenCalls.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/stack/OrvGameExtension.h"

namespace {
void ShowMenu(const engine::Weak<engine::GameObject>& menu, bool shown) {
    // With no live menu object only the showing is skipped; the clock and the car still change.
    if (menu) OrvGameExtension::SetActiveOp(menu.get(), shown);
}
}  // namespace

void Pause::Pausing() {
    engine::Time::SetTimeScale(0);
    ShowMenu(PauseMen, true);
    if (ICarDrive* car = RaceScreenCalls::PlayerCar()) car->StopCar();
    RaceScreenCalls::LogScreen("PauseMenu");
}

void Pause::Resume() {
    engine::Time::SetTimeScale(1);
    ShowMenu(PauseMen, false);
    if (ICarDrive* car = RaceScreenCalls::PlayerCar()) car->ResuameCar();
    RaceScreenCalls::LogScreen("BT-Resume");
}

void Pause::Retry() {
    // The clock runs again before the reload, so the stage does not begin frozen.
    engine::Time::SetTimeScale(1);
    OrvGameSystem::Instance()->ClearNonUsingAsset();
    engine().LoadScene(engine().activeSceneName());
    RaceScreenCalls::LogScreen("BT-Retry");
}

void Pause::Exit() {
    if (loadingText)
        loadingText->text =
            LocalizationManager::Instance()->GetLocalizedTextForTag("txt-please-wait");
    engine::Time::SetTimeScale(1);
    RaceScreenCalls::LogScreen("BT-Exit");
    engine().LoadScene("Home");
    OrvGameSystem::Instance()->ClearNonUsingAsset();
}
