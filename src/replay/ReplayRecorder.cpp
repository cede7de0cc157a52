/*
 * Turns a live race into a Replay. PollEvents waits until the watch attaches to a race, then Begin
 * copies the starting set-up. From there the drive callbacks append inputs and pushes stamped with
 * the watch's step count, while Pump adds pauses and looks for the end. A natural end, an unloaded
 * scene and KeepUnfinished all lead to Finish, which clears recording_, so a run is finished at
 * most once.
 */
#include "replay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "data/OrvGameData.h"
#include "data/TuneKey.h"
#include "engine/core/Engine.h"
#include "platform/log.h"
#include "platform/services.h"
#include "race/CarController.h"
#include "race/GameManager.h"
#include "replay/ReplayStore.h"

namespace replay {

namespace {

// The last level of every car's tuning tables.
constexpr int kTopTuneLevel = 10;

}  // namespace

void ReplayRecorder::PollEvents(engine::Engine& engine) {
    if (held_ || recording_ || !watch_.Attach(engine, *this)) return;
    Begin(engine);
}

void ReplayRecorder::Begin(engine::Engine& engine) {
    OrvGameData& data = *OrvGameData::Instance();
    run_ = {};
    RaceSetup& s = run_.setup;
    s.gameVersion = HD_VERSION;
    s.stage = GameManager::RacingStage();
    s.car = data.carSelect();
    // The race reads a stored level off its tables as the nearest level there is; the run
    // keeps that level, so a stored value no game makes never stops runs from being kept.
    for (TuneKey key : kAllTuneKeys)
        s.tuning[static_cast<int>(key)] =
            std::clamp(data.GetLevelTune(TuneCarKey(key, s.car)), 0, kTopTuneLevel);
    s.nitroCharges = data.nitroAmount();
    s.coins = data.Coin();
    s.bestDistance = data.GetCarMaxDistance(s.car, s.stage);
    s.targetsReached = data.GetLevelStageReactDistance(s.stage);
    // Rounded, because 0.02 s held as a float is just under 20000 microseconds; cut to 19999 it
    // would fail the exact comparison in CheckSetup.
    s.stepMicros = static_cast<int>(std::lround(engine.time().fixedDeltaTime * 1e6));
    watch_.coinsAtStart = s.coins;
    track_.Begin();
    recording_ = true;
    wasPaused_ = false;
    finishedHere_ = false;
}

void ReplayRecorder::Pump(engine::Engine& engine) {
    if (!recording_) return;
    const bool paused = watch_.Paused(engine);
    // Only the change into a pause is noted, so a pause lasting many frames is one event.
    if (paused && !wasPaused_) run_.events.push_back({watch_.steps(), EventKind::Pause});
    wasPaused_ = paused;
    if (watch_.Ended()) Finish(*watch_.outcome());
}

void ReplayRecorder::OnSceneUnloaded(engine::Engine&) {
    if (recording_ && watch_.racing()) Finish(watch_.Stop());
    recording_ = false;
    finishedHere_ = false;
    // Reset last, since Finish still reads the car from the watch.
    watch_ = {};
}

void ReplayRecorder::KeepUnfinished() {
    if (recording_ && watch_.racing()) Finish(watch_.Stop());
}

void ReplayRecorder::OnDriveInput(CarController& car, float& input) {
    if (!recording_ || watch_.outcome()) return;
    track_.BeforeStep(car, watch_.steps());
    // Equal inputs in a row share one stretch: 1, 1, 1, 0 becomes {3, 1} and {1, 0}. The
    // comparison is exact because playback returns the stored value.
    if (!run_.drive.empty() && run_.drive.back().input == input) {
        ++run_.drive.back().steps;
    } else {
        run_.drive.push_back({1, input});
    }
    // Counted after the input is stored, so a push made before the first read carries step 0 and
    // playback fires it before that read.
    watch_.Step();
}

bool ReplayRecorder::OnNitro() {
    if (recording_ && !watch_.outcome()) run_.events.push_back({watch_.steps(), EventKind::Nitro});
    return true;
}

bool ReplayRecorder::OnSpacePush() {
    if (recording_ && !watch_.outcome())
        run_.events.push_back({watch_.steps(), EventKind::SpacePush});
    return true;
}

void ReplayRecorder::Finish(const Outcome& outcome) {
    recording_ = false;
    finishedHere_ = true;
    run_.outcome = outcome;
    track_.End(outcome.endStep, watch_.car());
    if (!platform::Services::HasCurrent()) return;
    std::string error;
    if (!KeepRun(platform::Services::Current().dataDir(), run_, &track_.track(), error)) {
        platform::Log::Debug("ReplayRecorder: the run was not kept: " + error);
        return;
    }
    platform::Log::Debug("ReplayRecorder: kept " + Describe(run_.setup, outcome) + " (" +
                         std::to_string(Encode(run_).size()) + " bytes)");
}

}  // namespace replay
