/*
 * Fills the end-of-run screen and handles its buttons. Enabling the screen brings up the banner,
 * starts a delayed request for a full-screen ad and decides whether the watch button shows;
 * disabling it hides the banner again. The figures arrive separately through SetLevelScore,
 * ShowRunEnd and ShowResult, and labels that are not set are skipped. Button presses go through
 * PressButton with one shared lock time, and their actions reach the stack, the replays or the
 * engine through singletons.
 */
#include "race/GameOver.h"

#include <string>

#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "race/RaceScreenCalls.h"
#include "screens/dialogs/OpenOrShowAddress.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/sound/BackgroundMusic.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/StackManager.h"

namespace {

constexpr float kTapLockSeconds = input_locks::kTap;
// The ad waits this long after the screen opens, in real time: the race clock is stopped.
constexpr double kInterstitialDelaySeconds = 1;
const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.tarvel.hilldash";

void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void GameOver::OnEnable() {
    ShowAds();
    ShowWatchButton();
}

// Asked once per enabling, so the button does not follow a change in CanWatchLastRun while the
// screen stays open.
void GameOver::ShowWatchButton() {
    if (engine::GameObject* button = btWatchReplay.get())
        button->SetActive(OrvGameSystem::Instance()->raceReplays->CanWatchLastRun());
}

void GameOver::OnDisable() {
    // A screen going with its scene at shutdown finds the locator gone: nothing to hide then.
    if (OrvGameSystem* system = OrvGameSystem::InstanceIfAny(); system)
        system->_tapdaqMediatorService->ShowBannter(false, BannerPosition::bottom);
}

void GameOver::ShowAds() {
    OrvGameSystem::Instance()->_tapdaqMediatorService->ShowBannter(true, BannerPosition::bottom);
    StartRoutine(AskForInterstitial());
}

engine::Routine GameOver::AskForInterstitial() {
    co_await engine::WaitForSecondsRealtime{kInterstitialDelaySeconds};
    // Looked up after the wait, so both the replay check and the ad request see the state at that
    // moment, not at opening.
    OrvGameSystem* system = OrvGameSystem::Instance();
    // The race itself had its end screen and its ad; watching it again brings none.
    if (system->raceReplays->ShowingReplay()) co_return;
    system->interstitialSystem->ShowInterstitialOrVideoAtGameOver();
}

void GameOver::SetLevelScore(int score, int highScore) {
    SetText(txtScore, std::to_string(score) + "m");
    SetText(txtBestScore, std::to_string(highScore) + "m");
}

void GameOver::ShowRunEnd(const std::string& endTag, bool newBest) {
    LocalizationManager* texts = LocalizationManager::Instance();
    std::string line = texts->GetLocalizedTextForTag(endTag);
    // The two escaped bytes are the UTF-8 form of a middle dot. The space after them also ends the
    // hex escape, which would otherwise swallow a following hex digit.
    if (newBest) line += "  \xC2\xB7  " + texts->GetLocalizedTextForTag("txt-new-record");
    SetText(txtRunEnd, line);
}

void GameOver::ShowResult(const RunResult& runResult) {
    // Stored first because both helpers read result_ and take no arguments.
    result_ = runResult;
    ShowEarnings();
    ShowTargets();
}

void GameOver::ShowEarnings() {
    // Only what paid is listed: a short list a player reads at a glance.
    float y = earningTop;
    // y moves down only after a row is shown, so unpaid or missing rows leave no gap. With top 0,
    // step 26 and coins 50, 0, 30, the first row sits at 0, the second is hidden and the third
    // sits at -26.
    for (const EarningLine& line : earningLines) {
        const int coins = result_.earnings.Of(line.source);
        engine::GameObject* row = line.row.get();
        if (!row) continue;
        row->SetActive(coins > 0);
        if (coins <= 0) continue;
        SetText(line.amount, "+" + std::to_string(coins));
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        }
        y -= earningStep;
    }
    // Comes from the result itself, so a source without a row on screen does not change how the
    // total is worked out.
    SetText(txtEarnedTotal, "+" + std::to_string(result_.earnings.Total()));
}

void GameOver::ShowTargets() {
    std::string text =
        std::to_string(result_.targetsReached) + "/" + std::to_string(result_.targetCount);
    // Three of five targets with one reached in this run reads "3/5  +1"; with none in this run it
    // stays "3/5".
    if (result_.targetsThisRun > 0) text += "  +" + std::to_string(result_.targetsThisRun);
    SetText(txtTargets, text);
}

void GameOver::OnHomeButtonPressed(engine::GameObject* button) {
    PressButton(button, kTapLockSeconds, ButtonBounce::Short,
                [] { StackManager::Instance()->OnCloseButtonPressed(); });
}

void GameOver::OnReplayButtonPressed(engine::GameObject* button) {
    PressButton(button, kTapLockSeconds, ButtonBounce::Short, [] {
        // The clock stands still behind this screen, so it is set running before the stage
        // restarts. The action captures nothing from the screen and so does not need it to exist
        // still.
        engine::Time::SetTimeScale(1);
        StackManager::Instance()->RestartGamePlay();
        BackgroundMusic::Instance()->StartBGMusic();
        RaceScreenCalls::LogScreen("BT-RestartGamePlay");
    });
}

void GameOver::OnWatchReplayButtonPressed(engine::GameObject* button) {
    // No analytics event: watching leaves no trace but the player's own memory of the run.
    PressButton(button, kTapLockSeconds, ButtonBounce::Short,
                [] { OrvGameSystem::Instance()->raceReplays->WatchLastRun(); });
}

void GameOver::OnBackHomeButtonPressed(engine::GameObject* button) {
    PressButton(button, kTapLockSeconds, ButtonBounce::Full, [] {
        engine::Time::SetTimeScale(1);
        engine::Engine::Current().LoadScene("Home");
        RaceScreenCalls::LogScreen("BT-BackHome");
    });
}

void GameOver::Rate() {
    OpenOrShowAddress(kStorePage, "txt-no-browser", kStorePage);
}
