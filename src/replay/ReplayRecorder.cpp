#include "replay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "data/OrvGameData.h"
#include "data/TuneKey.h"
#include "engine/core/Engine.h"
#include "engine/core/FloatMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "platform/log.h"
#include "platform/services.h"
#include "race/CarController.h"
#include "race/GameManager.h"
#include "replay/ReplayStore.h"

namespace replay {

namespace {

// The last level of every car's tuning tables.
constexpr int kTopTuneLevel = 10;

// The place of a wheel in the body's frame.
engine::Vec2 InBodyFrame(const engine::Transform& body, const engine::GameObject* wheel) {
    if (!wheel) return {};
    const engine::Vec2 d = wheel->transform().position().xy() - body.position().xy();
    const float a = -body.rotation() * engine::kDegToRad;
    return {d.x * engine::Cos(a) - d.y * engine::Sin(a),
            d.x * engine::Sin(a) + d.y * engine::Cos(a)};
}

float TurnOn(float previous, float now) {
    return previous + engine::DeltaAngle(previous, now);
}

}  // namespace

CarPose PoseOf(const CarController& car, const CarPose* previous, float rearY, float frontY) {
    const engine::Transform& body = car.transform();
    CarPose p;
    p.x = body.position().x;
    p.y = body.position().y;
    const engine::GameObject* rear = car.backWheel.get();
    const engine::GameObject* front = car.frontWheel.get();
    p.rearSpring = InBodyFrame(body, rear).y - rearY;
    p.frontSpring = InBodyFrame(body, front).y - frontY;
    p.angle = body.rotation();
    p.rearTurn = rear ? rear->transform().rotation() : 0;
    p.frontTurn = front ? front->transform().rotation() : 0;
    if (previous) {
        p.angle = TurnOn(previous->angle, p.angle);
        p.rearTurn = TurnOn(previous->rearTurn, p.rearTurn);
        p.frontTurn = TurnOn(previous->frontTurn, p.frontTurn);
    } else {
        p.angle = TurnOn(0, p.angle);  // -180..180 rather than 0..360 at the start
        p.rearTurn = TurnOn(0, p.rearTurn);
        p.frontTurn = TurnOn(0, p.frontTurn);
    }
    return p;
}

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
    s.stepMicros = static_cast<int>(std::lround(engine.time().fixedDeltaTime * 1e6));
    watch_.coinsAtStart = s.coins;
    track_ = {};
    recording_ = true;
    wasPaused_ = false;
    finishedHere_ = false;
}

void ReplayRecorder::NotePose(const CarController& car) {
    if (track_.poses.empty()) {
        // The first pose is taken before the first physics step: the wheels hang at rest.
        const engine::Transform& body = car.transform();
        const engine::Vec2 rear = InBodyFrame(body, car.backWheel.get());
        const engine::Vec2 front = InBodyFrame(body, car.frontWheel.get());
        track_.rearX = rear.x;
        track_.rearY = rear.y;
        track_.frontX = front.x;
        track_.frontY = front.y;
    }
    const CarPose* previous = track_.poses.empty() ? nullptr : &track_.poses.back();
    track_.poses.push_back(PoseOf(car, previous, track_.rearY, track_.frontY));
}

void ReplayRecorder::Pump(engine::Engine& engine) {
    if (!recording_) return;
    const bool paused = watch_.Paused(engine);
    if (paused && !wasPaused_) run_.events.push_back({watch_.steps(), EventKind::Pause});
    wasPaused_ = paused;
    if (watch_.Ended()) Finish(*watch_.outcome());
}

void ReplayRecorder::OnSceneUnloaded(engine::Engine&) {
    if (recording_ && watch_.racing()) Finish(watch_.Stop());
    recording_ = false;
    finishedHere_ = false;
    watch_ = {};
}

void ReplayRecorder::KeepUnfinished() {
    if (recording_ && watch_.racing()) Finish(watch_.Stop());
}

void ReplayRecorder::OnDriveInput(CarController& car, float& input) {
    if (!recording_ || watch_.outcome()) return;
    if (watch_.steps() % track_.sampleSteps == 0) NotePose(car);
    if (!run_.drive.empty() && run_.drive.back().input == input) {
        ++run_.drive.back().steps;
    } else {
        run_.drive.push_back({1, input});
    }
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
    // The end pose: where the car came to rest (or the last one seen, once the car is gone).
    track_.endStep = outcome.endStep;
    if (const CarController* car = watch_.car()) {
        NotePose(*car);
    } else if (!track_.poses.empty()) {
        track_.poses.push_back(track_.poses.back());
    }
    if (!platform::Services::HasCurrent()) return;
    std::string error;
    if (!KeepRun(platform::Services::Current().dataDir(), run_, &track_, error)) {
        platform::Log::Debug("ReplayRecorder: the run was not kept: " + error);
        return;
    }
    platform::Log::Debug("ReplayRecorder: kept " + Describe(run_.setup, outcome) + " (" +
                         std::to_string(Encode(run_).size()) + " bytes)");
}

}  // namespace replay
