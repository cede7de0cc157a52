/*
 * Puts the race's messages on screen as timed routines and credits the coins that go with them. A
 * Show method fills its label, stops the routine still timing that banner and starts a new one, so
 * an old timer cannot hide a newer message. Stunt coins are credited at once, before any banner
 * work. Level bonuses instead wait in unpaidBonus_ until their count-up ends or PayUnpaidBonuses
 * collects them early; both draw on that one total, which keeps a bonus from being paid twice.
 */
#include "race/OrvCounterManager.h"

#include <algorithm>
#include <cstdio>

#include "base/Analytics.h"
#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "data/SaturatingAdd.h"
#include "platform/log.h"
#include "race/GameManager.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/sound/AudioManager.h"
#include "screens/stack/OrvGameExtension.h"

namespace {

const char* kFuelLow = "fuellow";
// Multiplied by the number of the air second, so the pay rises during a jump: calls with count 1,
// 2 and 3 pay 25, 50 and 75 coins, 150 together.
constexpr int kCoinsPerAirSecond = 25;
constexpr int kCoinsPerFlip = 500;
constexpr float kStuntShowTime = 1.5f;    // seconds a stunt banner stays up
constexpr float kLandingShowTime = 1.2f;  // seconds the landing notice stays up

// The weak reference is resolved on each call, because a routine may wake after its banner has
// been destroyed; the call then does nothing.
void SetShown(const engine::Weak<engine::ClipPlayer>& banner, bool shown) {
    if (engine::ClipPlayer* player = banner.get())
        OrvGameExtension::SetActiveOp(player->gameObject(), shown);
}

void PlayOn(const engine::Weak<engine::ClipPlayer>& banner, const std::string& clip) {
    if (engine::ClipPlayer* player = banner.get()) player->Play(clip);
}

void LogScreen(const std::string& name) {
    OrvGameSystem::Instance()->fireBaseManager->LogScreen(name);
}

std::string Stage() {
    return std::to_string(GameManager::RacingStage());
}

}  // namespace

std::string OrvCounterManager::Localized(const std::string& tag) {
    return LocalizationManager::Instance()->GetLocalizedTextForTag(tag);
}

// The handle is taken by reference, so the caller's member ends up naming the new routine and the
// next message can stop it. Callers that pass the same handle replace each other's message.
void OrvCounterManager::StartBanner(engine::RoutineHandle& handle,
                                    engine::Weak<engine::ClipPlayer> banner, std::string clipIn,
                                    float hold, std::string clipOut) {
    // A banner shows one message at a time: a new one cuts the old one's timer short.
    StopRoutine(handle);
    handle =
        StartRoutine(PlayBanner(std::move(banner), std::move(clipIn), hold, std::move(clipOut)));
}

// The arguments are taken by value because the routine outlives the call that started it:
// references to the caller's strings would dangle after the first wait. With an empty clipOut the
// banner is hidden as soon as hold is over.
engine::Routine OrvCounterManager::PlayBanner(engine::Weak<engine::ClipPlayer> banner,
                                              std::string clipIn, float hold, std::string clipOut) {
    SetShown(banner, true);
    PlayOn(banner, clipIn);
    co_await engine::WaitForSeconds{hold};
    if (!clipOut.empty()) {
        PlayOn(banner, clipOut);
        // Leaves the closing clip time to be seen before the object is switched off.
        co_await engine::WaitForSeconds{0.2};
    }
    SetShown(banner, false);
}

void OrvCounterManager::ShowAirCounter(int count) {
    StopRoutine(corAir);
    const int coins = count * kCoinsPerAirSecond;
    // Paid before the label is looked at, so a missing label or banner never costs the player
    // coins.
    GameManager::Instance()->AddCoin(coins, CoinSource::Air);
    if (lblOnAirCounter)
        lblOnAirCounter->text = Localized("txt-air") + "\n+" + std::to_string(coins);
    // Only the first second of a jump forces the opening clip; from count 2 on, a banner that is
    // still up stays as it is and just gets a fresh 1.5 s.
    corAir = StartRoutine(HideBanner(animAir, kStuntShowTime, count > 1));
}

void OrvCounterManager::ShowFlipCounter(const std::string& text) {
    StopRoutine(corFlip);
    GameManager::Instance()->AddCoin(kCoinsPerFlip, CoinSource::Flips);
    if (lblFlipCounter) lblFlipCounter->text = text + "\n" + std::to_string(kCoinsPerFlip);
    corFlip = StartRoutine(HideBanner(animFlip, kStuntShowTime, false));
    AudioManager::Instance()->PlayFlipSound();
    platform::Log::Debug("Stunts: " + text);
}

void OrvCounterManager::ShowLanding(float airSeconds) {
    AudioManager::Instance()->PlayLandingSound(airSeconds);
    char line[64];
    std::snprintf(line, sizeof line, "Stunts: a landing after %.1f s in the air", airSeconds);
    platform::Log::Debug(line);
    if (lblLanding) lblLanding->text = Localized("txt-landing");
    // The landing banner has its own object and handle but plays clips with the flip banner's
    // names, so its clip player must carry both of them.
    StartBanner(corLanding, animLanding, "lblFlipCounter_In", kLandingShowTime,
                "lblFlipCounter_Out");
}

// Shared by the air and flip banners. Visibility is read when the routine runs, so with
// keepIfVisible set a banner that has already been hidden still gets its full opening.
engine::Routine OrvCounterManager::HideBanner(engine::Weak<engine::ClipPlayer> banner,
                                              float showTime, bool keepIfVisible) {
    // Air seconds follow each other while the banner is still up: it keeps its place and
    // only its text and timer change.
    const bool visible = banner && banner->gameObject()->activeSelf();
    if (!keepIfVisible || !visible) {
        SetShown(banner, true);
        PlayOn(banner, "lblFlipCounter_In");
    }
    co_await engine::WaitForSeconds{showTime};
    PlayOn(banner, "lblFlipCounter_Out");
    co_await engine::WaitForSeconds{0.2};
    SetShown(banner, false);
}

void OrvCounterManager::ShowNewRecord() {
    StartBanner(corNewRecord, animNewRecord, "lblNewRecord", 1);
}

// Uses the same banner, label and handle as ShowLevelComplete, so whichever is called later takes
// over the text and the timer.
void OrvCounterManager::ShowLevelTarget(int level, int distance) {
    if (lblLevelTarget)
        lblLevelTarget->text = Localized("txt-level") + " " + std::to_string(level) + ": " +
                               Localized("txt-reach") + " " + std::to_string(distance) + "m";
    StartBanner(corTarget, animLevelTarget, "lblBonus_In", 3, "lblBonus_Out");
    LogScreen("Start-Stage-" + Stage() + "-LevelTarget-" + std::to_string(level));
}

void OrvCounterManager::ShowLevelComplete(int level, int bonus, int nextLevelDis) {
    if (lblLevelTarget)
        lblLevelTarget->text =
            Localized("txt-level") + " " + std::to_string(level) + " " + Localized("txt-complete");
    StartBanner(corTarget, animLevelTarget, "lblNewRecord", 1);
    // Each completed level pays its own bonus, even if the next one is reached while it counts.
    unpaidBonus_ = SaturatingAdd(unpaidBonus_, bonus);
    // Started without keeping a handle, so a later level cannot stop this count-up and its
    // payment. Two count-ups may overlap, and each then pays its own amount.
    StartRoutine(LevelBonus(level, bonus, nextLevelDis));
    LogScreen("Complete-Stage-" + Stage() + "-Level-" + std::to_string(level));
}

void OrvCounterManager::SetBonusText(int shown) {
    if (lblLevelBonus)
        lblLevelBonus->text =
            Localized("txt-level") + " " + Localized("txt-bonus") + " +" + std::to_string(shown);
}

// For a bonus of 1000 the label runs 200, 400, 600, 800, 1000 and the coins are paid about 1.8 s
// after the start: 1 s of delay, 0.3 s for the opening clip and five steps of 0.1 s.
engine::Routine OrvCounterManager::LevelBonus(int level, int bonus, int nextLevelDis) {
    // Timed in physics steps: the bonus lands on the same step at every frame rate.
    co_await engine::WaitForFixedSeconds{1};
    SetBonusText(0);
    SetShown(animBonus, true);
    PlayOn(animBonus, "lblBonus_In");
    co_await engine::WaitForFixedSeconds{0.3};
    // Five steps of a fifth each; a bonus under 5 still counts up, one coin at a time.
    const int step = std::max(bonus / 5, 1);
    for (int shown = 0; shown < bonus;) {
        // The cap makes the last figure exact when the bonus does not divide by five: 23 gives a
        // step of 4 and shows 4, 8, 12, 16, 20, 23, which is six steps.
        shown = std::min(shown + step, bonus);
        SetBonusText(shown);
        co_await engine::WaitForFixedSeconds{0.1};
    }
    PayBonus(bonus);
    co_await engine::WaitForFixedSeconds{1};
    PlayOn(animBonus, "lblBonus_Out");
    co_await engine::WaitForFixedSeconds{0.2};
    SetShown(animBonus, false);
    // A distance of 0 or less means there is no further target to announce, and the routine ends
    // here.
    if (nextLevelDis > 0) {
        co_await engine::WaitForFixedSeconds{0.1};
        ShowLevelTarget(level + 1, nextLevelDis);
    }
}

// With bonuses of 100 and 200 pending the total is 300; the first count-up to finish takes it to
// 200, the second to 0. After PayUnpaidBonuses has emptied it, both would find less than their
// bonus and return.
void OrvCounterManager::PayBonus(int bonus) {
    // Paid already when the run ended during the count-up.
    if (unpaidBonus_ < bonus) return;
    unpaidBonus_ -= bonus;
    GameManager::Instance()->AddCoin(bonus, CoinSource::Targets);
}

void OrvCounterManager::PayUnpaidBonuses() {
    if (unpaidBonus_ <= 0) return;
    const int due = unpaidBonus_;
    // Cleared in the same call that pays, so count-ups still running find nothing left to collect.
    unpaidBonus_ = 0;
    GameManager::Instance()->AddCoin(due, CoinSource::Targets);
}

// May be called repeatedly while fuel is low: the IsPlaying test keeps the blink from restarting
// each time.
void OrvCounterManager::ShowFuelLow() {
    engine::ClipPlayer* warning = animFuelLow.get();
    if (!warning || warning->IsPlaying(kFuelLow)) return;
    StopRoutine(corFuelLow);  // a fade-out still running must not hide the new warning
    SetShown(animFuelLow, true);
    warning->Play(kFuelLow);
}

// Acts only while the blinking clip plays, so calling it with no warning up starts no fade.
void OrvCounterManager::HideFuelLow() {
    engine::ClipPlayer* warning = animFuelLow.get();
    if (!warning || !warning->IsPlaying(kFuelLow)) return;
    StopRoutine(corFuelLow);
    corFuelLow = StartRoutine(FuelLowOut());
}

engine::Routine OrvCounterManager::FuelLowOut() {
    SetShown(animFuelLow, true);
    PlayOn(animFuelLow, "fuellow_out");
    co_await engine::WaitForSeconds{0.5};
    SetShown(animFuelLow, false);
}

// The fade routine is stopped first, so no leftover timer acts on the warning after this. Unlike
// HideFuelLow it does not ask whether the warning blinks, and so also ends one that is fading.
void OrvCounterManager::ForceHideFuelLow() {
    StopRoutine(corFuelLow);
    if (engine::ClipPlayer* warning = animFuelLow.get()) warning->Stop();
    SetShown(animFuelLow, false);
}
