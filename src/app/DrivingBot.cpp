#include "app/DrivingBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "platform/log.h"
#include "race/CarController.h"
#include "race/CarInput.h"
#include "race/GameManager.h"
#include "race/UpgradeLoader.h"

namespace app {

namespace {

constexpr long kSearchEveryFrames = 30;  // how often a scene without a car is searched again
constexpr float kProgress = 1;           // metres forward that count as getting on
constexpr double kStalledSeconds = 4;    // seconds without getting on before backing up
constexpr double kReverseSeconds = 1.3;  // seconds of backing up for the first run at a hill
constexpr double kLongestReverse = 5;    // seconds of backing up at the most, after failed runs
constexpr float kClearedHill = 25;       // metres past a stall that count as over the hill
constexpr float kAirNoseUp = 22;     // degrees: in the air, nose higher than this gets the brake
constexpr float kAirNoseDown = -12;  // degrees: nose lower than this gets the gas
constexpr float kClimbTilt = 16;     // degrees of climb that call for nitro
constexpr float kNitroSpeedShare = 0.6f;  // nitro only below this share of the top speed
constexpr double kNitroSpacing = 5;       // seconds between two charges at the least
constexpr float kEarthGravity = 9.81f;    // metres per second squared

}  // namespace

void InstallDrivingBot(engine::Engine& engine, bool enabled, bool newPlayer) {
    if (enabled) engine.AddModule<DrivingBot>()->newPlayer = newPlayer;
}

bool PressPedal(engine::Engine& engine, const std::string& pedal, bool down) {
    CarInput* panel = engine.FindObjectOfType<CarInput>();
    if (!panel || !panel->car()) return false;
    if (pedal == "gas") {
        down ? panel->Gas() : panel->GasRelease();
        return true;
    }
    if (pedal == "brake") {
        down ? panel->Brake() : panel->BreakRelease();
        return true;
    }
    return false;
}

DrivingBot::~DrivingBot() {
    if (!reported_ && (racing_ || car_)) Report("still driving");
}

void DrivingBot::OnSceneUnloaded(engine::Engine&) {
    if (racing_ && !reported_) Report("stopped");
    car_ = nullptr;
    pedals_ = nullptr;
    racing_ = false;
    reported_ = false;
}

bool DrivingBot::FindCar(engine::Engine& engine) {
    if (car_ && pedals_) return true;
    if (engine.time().frameCount < nextSearchFrame_) return false;
    nextSearchFrame_ = engine.time().frameCount + kSearchEveryFrames;
    CarInput* panel = engine.FindObjectOfType<CarInput>();
    CarController* car = panel ? panel->car() : nullptr;
    if (!car || !car->gameObject()->GetComponent<engine::Rigidbody2D>()) return false;
    car_ = car;
    pedals_ = panel;
    held_ = {};
    reverseUntil_ = -1;
    runs_ = 0;
    farthest_ = car->transform().position().x;
    progressAt_ = engine.time().time;
    nextNitro_ = 0;
    reported_ = false;
    racing_ = false;
    startX_ = car->transform().position().x;
    distance_ = 0;
    const auto* tuning = panel->gameObject()->GetComponent<UpgradeLoader>();
    carId_ = tuning ? tuning->carID : 0;
    scene_ = engine.activeSceneName();
    road_.Reset();
    lastLookStep_ = -2;
    return true;
}

void DrivingBot::PollEvents(engine::Engine& engine) {
    if (!FindCar(engine)) return;
    CarController& car = *car_;
    Follow(car);
    const auto* body = car.gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!car.isWorking || !body) {
        Hold({});
        return;
    }
    const double now = engine.time().time;
    Hold(Decide(engine, car, *body, now));
    MaybeNitro(car, engine::DeltaAngle(0, body->rotation()), now);
}

DrivingBot::Pedals DrivingBot::Decide(engine::Engine& engine, const CarController& car,
                                      const engine::Rigidbody2D& body, double now) {
    const float tilt = engine::DeltaAngle(0, body.rotation());
    const float ahead = tilt + body.angularVelocity() * lookAhead;
    if (newPlayer) return AsNewPlayer(ahead);
    if (!car.isGrounded) return InAir(ahead);
    return OnGround(car, ahead, HighCrestAhead(engine, body), now);
}

DrivingBot::Pedals DrivingBot::OnGround(const CarController& car, float ahead, bool crest,
                                        double now) {
    if (now < reverseUntil_) return {false, true};
    if (ahead > brakeTilt) return {false, true};
    if (ahead > easeOffTilt) return {};
    // Stuck at a climb, rocking without getting on: back up and take a run at it; each failed
    // run backs up further, for more speed at the next.
    const float x = car.transform().position().x;
    if (x > farthest_ + kProgress) {
        farthest_ = x;
        progressAt_ = now;
    }
    if (runs_ > 0 && x > stallX_ + kClearedHill) runs_ = 0;
    if (now - progressAt_ > kStalledSeconds) {
        stallX_ = x;
        reverseUntil_ = now + std::min(kLongestReverse, kReverseSeconds * (1 + runs_));
        progressAt_ = reverseUntil_;
        ++runs_;
        return {false, true};
    }
    if (crest) return {};  // roll up to it: taken at full gas it would land too hard
    return {true, false};
}

bool DrivingBot::HighCrestAhead(engine::Engine& engine, const engine::Rigidbody2D& body) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Of(engine);
    const engine::Vec2 v = body.velocity();
    if (!world || v.x <= 0 || world->gravity().y >= 0) return false;
    // Under less gravity a flight that lands as hard is higher by as much.
    const float tooHigh = crestFlight * kEarthGravity / -world->gravity().y;
    // A look holds for two physics steps (0.04 s, under a metre at any speed).
    const long step = engine.time().fixedSteps;
    if (step - lastLookStep_ >= 2 || step < lastLookStep_) {
        lastCrest_ = road_.FliesHigherThan(*world, body.position().x, engine::Hypot(v.x, v.y),
                                           crestReach, tooHigh);
        lastLookStep_ = step;
    }
    return lastCrest_;
}

DrivingBot::Pedals DrivingBot::InAir(float ahead) const {
    if (ahead > kAirNoseUp) return {false, true};
    if (ahead < kAirNoseDown) return {true, false};
    return {held_.gas, false};  // keep the wheels turning for the landing
}

DrivingBot::Pedals DrivingBot::AsNewPlayer(float ahead) const {
    return {ahead <= easeOffTilt, false};
}

void DrivingBot::MaybeNitro(const CarController& car, float tilt, double now) {
    GameManager* race = GameManager::InstanceIfAny();
    if (newPlayer || !race || now < nextNitro_ || car.isNitro || !car.isGrounded || !held_.gas)
        return;
    if (tilt < kClimbTilt || tilt > easeOffTilt || car.volocity > car.maxSpeed * kNitroSpeedShare)
        return;
    if (race->nitroCounter() <= 0 || (race->btNitro && !race->btNitro->IsInteractable())) return;
    nextNitro_ = now + kNitroSpacing;
    pedals_->Nitro();
}

void DrivingBot::Hold(Pedals pedals) {
    CarInput* panel = pedals_.get();
    if (!panel) return;
    // Releases first, so that a switch from brake to gas never shows both held.
    if (held_.gas && !pedals.gas) panel->GasRelease();
    if (held_.brake && !pedals.brake) panel->BreakRelease();
    if (!held_.gas && pedals.gas) panel->Gas();
    if (!held_.brake && pedals.brake) panel->Brake();
    held_ = pedals;
}

void DrivingBot::Follow(const CarController& car) {
    GameManager* race = GameManager::InstanceIfAny();
    distance_ =
        race ? race->distanceCurrent : std::max(distance_, car.transform().position().x - startX_);
    if (!race || reported_) return;
    if (race->isPlaying) {
        racing_ = true;
        return;
    }
    if (!racing_) return;
    if (race->distanceCurrent >= race->levelLength) {
        Report("won");
    } else if (!race->isHasFuel()) {
        Report("out of fuel");
    } else {
        Report("on its roof");
    }
}

void DrivingBot::Report(const std::string& outcome) {
    reported_ = true;
    char metres[32];
    std::snprintf(metres, sizeof metres, "%.1f", distance_);
    platform::Log::Debug("DrivingBot: " + scene_ + " car " + std::to_string(carId_) + " " +
                         outcome + " at " + metres + " m");
}

}  // namespace app
