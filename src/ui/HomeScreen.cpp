/*
 * Turns a press of the start button into a race. The selected stage is read inside the callback
 * given to PressButton, when the race starts, not at the press.
 */
#include "ui/HomeScreen.h"
#include "base/InputLocks.h"

#include <string>

#include "data/OrvGameData.h"
#include "data/SaturatingAdd.h"
#include "engine/core/Engine.h"
#include "base/Analytics.h"
#include "ui/ButtonConvention.h"
#include "base/OrvGameSystem.h"

void HomeScreen::OnPlayButton(engine::GameObject* button) {
    PressButton(button, input_locks::kStartRace, ButtonBounce::Full, [this] { LoadGameMode(OrvGameData::Instance()->stageSelect()); });
}

void HomeScreen::LoadGameMode(int level) {
    OrvGameData* data = OrvGameData::Instance();
    // Saturating, so a counter already at 2147483647 stays there instead of wrapping negative.
    data->GamePlayCounter(SaturatingAdd(data->GamePlayCounter(), 1));
    OrvGameSystem* system = OrvGameSystem::Instance();
    system->fireBaseManager->LogScreen("BT-START");
    system->fireBaseManager->LogScreen("SelectCar_" + std::to_string(data->carSelect()));
    system->fireBaseManager->LogScreen("SelectStage_" + std::to_string(data->stageSelect()));
    const std::string scene = "Level" + std::to_string(level);
    // When "Level" + level cannot be loaded, the race still starts, on Level0.
    if (!engine().LoadScene(scene)) engine().LoadScene("Level0");
    system->ClearNonUsingAsset();
}
