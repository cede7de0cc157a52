/*
 * Runs the win screen's results and its offer of the next stage. Opening the screen asks for the
 * ads and draws the offer from nextStage, the player's unlocked stages and the balance. A button
 * press goes through PressButton, which is given the action to run, and the action checks the
 * conditions again before it changes anything. Buying redraws the offer, so the unlock button
 * gives way to the race button without reopening the screen.
 */
#include "race/OrvWinRace.h"

#include <string>

#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "data/SaturatingAdd.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "race/GameManager.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/OrvGameExtension.h"

namespace {

void LogScreen(const std::string& name) {
    OrvGameSystem::Instance()->fireBaseManager->LogScreen(name);
}

void Show(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (object) OrvGameExtension::SetActiveOp(object.get(), shown);
}

}  // namespace

// Reads nextStage through ShowNextStage, so the id and price must be in place before the screen is
// enabled; a later change needs another call to ShowNextStage.
void OrvWinRace::OnEnable() {
    isAds = true;
    ShowAds();
    ShowWatchButton();
    ShowNextStage();
}

void OrvWinRace::OnDisable() {
    // A screen going with its scene at shutdown finds the locator gone: nothing to hide then.
    if (OrvGameSystem* system = OrvGameSystem::InstanceIfAny(); isAds && system)
        system->_tapdaqMediatorService->ShowBannter(false, BannerPosition::bottom);
}

void OrvWinRace::SetLevelScore(int bonus, int highScore) {
    if (txtScore)
        txtScore->text = LocalizationManager::Instance()->GetLocalizedTextForTag("txt-bonus") +
                         " +" + std::to_string(bonus);
    if (txtBestScore) txtBestScore->text = std::to_string(highScore) + "m";
}

// Exactly one of the race button, the unlock button and the shortage notice is switched on. At a
// price of 5000, a locked stage shows the unlock button with 5000 coins and the notice with 4999;
// an unlocked stage shows the race button whatever the balance.
void OrvWinRace::ShowNextStage() {
    const bool exists = nextStage.id >= 0;
    Show(nextStagePanel, exists);
    if (!exists) return;
    OrvGameData* data = OrvGameData::Instance();
    const bool owned = data->isUnlockStage(nextStage.id);
    // False for an owned stage as well, so the unlock button never appears beside the race button.
    const bool affordable = !owned && data->Coin() >= nextStage.price;
    if (txtNextStage)
        txtNextStage->text = LocalizationManager::Instance()->GetLocalizedTextForTag(
            "txt-stage-" + std::to_string(nextStage.id));
    if (txtNextPrice) txtNextPrice->text = std::to_string(nextStage.price);
    Show(nextStagePrice, !owned);
    Show(btNextStage, owned);
    Show(btUnlockNext, affordable);
    Show(lblShortOfCoins, !owned && !affordable);
}

void OrvWinRace::OnNextStagePressed(engine::GameObject* button) {
    // The action holds only a weak reference, because the screen may be gone by the time it runs.
    PressButton(button, input_locks::kStartRace, ButtonBounce::Full,
                [self = engine::Weak<OrvWinRace>(this)] {
                    if (self) self->RaceNext();
                });
}

void OrvWinRace::OnUnlockNextPressed(engine::GameObject* button) {
    PressButton(button, input_locks::kTap, ButtonBounce::Short,
                [self = engine::Weak<OrvWinRace>(this)] {
                    if (self) self->UnlockNext();
                });
}

void OrvWinRace::UnlockNext() {
    OrvGameData* data = OrvGameData::Instance();
    // Whatever taps arrive, the stage is paid for once and never below a balance of 0.
    if (nextStage.id < 0 || data->isUnlockStage(nextStage.id) || data->Coin() < nextStage.price)
        return;
    if (!data->BuyStage(nextStage.id, nextStage.price)) return;  // the player has been told
    LogScreen("BT-Buy-STAGE-" + std::to_string(nextStage.id));
    ShowNextStage();
}

// Everything stored, the selection and the game count, is written before the scene change, so the
// new scene finds this stage selected.
void OrvWinRace::RaceNext() {
    OrvGameData* data = OrvGameData::Instance();
    if (nextStage.id < 0 || !data->isUnlockStage(nextStage.id)) return;
    data->stageSelect(nextStage.id);
    data->GamePlayCounter(SaturatingAdd(data->GamePlayCounter(), 1));
    LogScreen("BT-NextStage");
    LogScreen("SelectStage_" + std::to_string(nextStage.id));
    // The time scale is global and outlives the scene; the race behind this screen is stopped, and
    // the next one would start frozen without this.
    engine::Time::SetTimeScale(1);
    engine::Engine& engine = engine::Engine::Current();
    // Stage 4 loads "Level4"; if that scene cannot be loaded the player lands on the home screen
    // instead of staying here.
    if (!engine.LoadScene("Level" + std::to_string(nextStage.id))) engine.LoadScene("Home");
    OrvGameSystem::Instance()->ClearNonUsingAsset();
}
