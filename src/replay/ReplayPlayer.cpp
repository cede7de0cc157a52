#include "replay/ReplayPlayer.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "race/CarController.h"
#include "race/GameManager.h"

namespace replay {

namespace {

// A playback that has not ended this many steps past the recorded end never will.
constexpr int kOverrunSteps = 500;

}  // namespace

ReplayPlayer::ReplayPlayer(Replay run) : run_(std::move(run)) {
    watch_.coinsAtStart = run_.setup.coins;
}

void ReplayPlayer::PollEvents(engine::Engine& engine) {
    if (!outcome_) watch_.Attach(engine, *this);
}

void ReplayPlayer::Pump(engine::Engine&) {
    if (outcome_) return;
    if (watch_.Ended()) {
        Ended(*watch_.outcome());
    } else if (watch_.steps() > run_.outcome.endStep + kOverrunSteps) {
        Ended(watch_.Stop());
    }
}

void ReplayPlayer::AfterFixedStep(engine::Engine& engine) {
    // A recording left mid-race ends on the step it was left after, whatever the frame rate:
    // the clock stops there, so the frame runs no further step.
    if (outcome_ || run_.outcome.ending != Ending::Stopped) return;
    if (watch_.steps() < run_.outcome.endStep) return;
    Ended(watch_.Stop());
    engine.SetTimeScale(0);
}

void ReplayPlayer::OnSceneUnloaded(engine::Engine&) {
    if (!outcome_ && watch_.car()) Ended(watch_.Stop());
}

void ReplayPlayer::Stop() {
    if (!outcome_) Ended(watch_.Stop());
}

void ReplayPlayer::Ended(Outcome outcome) {
    outcome_ = outcome;
    if (buildingTrack_) track_.End(outcome.endStep, watch_.car());
}

void ReplayPlayer::OnDriveInput(CarController& car, float& input) {
    if (outcome_) {
        input = 0;
        return;
    }
    if (buildingTrack_) track_.BeforeStep(car, watch_.steps());
    FireEvents(car);
    input = InputAt(watch_.steps());
    watch_.Step();
}

void ReplayPlayer::FireEvents(CarController& car) {
    const int step = watch_.steps();
    while (nextEvent_ < run_.events.size() && run_.events[nextEvent_].step <= step) {
        const EventKind kind = run_.events[nextEvent_++].kind;
        firing_ = true;
        if (kind == EventKind::Nitro) {
            // Through the race manager, so the charges and the button follow as they did.
            if (GameManager* race = GameManager::InstanceIfAny()) {
                race->Nitro();
            } else {
                car.Nitro();
            }
        } else if (kind == EventKind::SpacePush) {
            if (auto* body = car.GetComponent<engine::Rigidbody2D>())
                body->AddForce({car.nitroThrust, 0});
        }
        firing_ = false;
    }
}

float ReplayPlayer::InputAt(int) {
    while (driveRun_ < run_.drive.size() && stepsInRun_ >= run_.drive[driveRun_].steps) {
        ++driveRun_;
        stepsInRun_ = 0;
    }
    if (driveRun_ >= run_.drive.size()) return 0;
    ++stepsInRun_;
    return run_.drive[driveRun_].input;
}

bool ReplayPlayer::OnNitro() {
    return firing_;
}

bool ReplayPlayer::OnSpacePush() {
    return firing_;
}

}  // namespace replay
