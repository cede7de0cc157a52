#include "race/OrvCarFlipCounter.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "race/CarController.h"
#include "race/GameManager.h"
#include "race/OrvCounterManager.h"
#include "screens/localization/LocalizationManager.h"

namespace {

// A flip counts once the body has turned this far from where the count started, degrees.
constexpr float kFlipTurn = 315;
// The first air second is paid this long after take-off, seconds.
constexpr float kFirstAirPay = 0.1f;

OrvCounterManager* Board() {
    GameManager* race = GameManager::InstanceIfAny();
    return race ? race->counterManager.get() : nullptr;
}

}  // namespace

void OrvCarFlipCounter::Awake() {
    FindCar();
}

void OrvCarFlipCounter::Start() {
    FindCar();
}

void OrvCarFlipCounter::FindCar() {
    if (!car) car = gameObject()->GetComponentInChildren<CarController>();
    if (!trans && car) trans = car->gameObject();
}

void OrvCarFlipCounter::FixedUpdate() {
    if (!car || !trans) return;
    const bool onAir = car->isOnAir();
    CheckAirTime(onAir);
    CheckFlip(onAir);
}

void OrvCarFlipCounter::CheckAirTime(bool onAir) {
    if (!onAir) {
        isOnAirStart = false;
        return;
    }
    // The physics clock, so a jump is timed in steps at every frame rate.
    const double t = engine::Time::fixedTime();
    if (!isOnAirStart) {
        onAirCounter = 0;
        onAirStartTime = t;
        isOnAirStart = true;
    } else if (t - onAirStartTime + engine::kTimeSlack >= kFirstAirPay) {
        // The next second is paid one second after this one.
        onAirStartTime += 1;
        ++onAirCounter;
        if (OrvCounterManager* board = Board()) board->ShowAirCounter(onAirCounter);
    }
}

void OrvCarFlipCounter::CheckFlip(bool onAir) {
    flipRotateStart = trans->transform().rotation();
    if (onAir) {
        RotationStep();
    } else if (flipState != FlipState::NONE) {
        RotationStep();
        if (flipState == FlipState::FLIPED) flipState = FlipState::NONE;
    } else {
        // Resting on the ground: the count starts again from level.
        flipLastChange = 0;
        flipRotateChange = -flipRotateStart;
        flipBackAmount = flipAmountStart = std::fabs(-flipRotateStart);
    }
}

void OrvCarFlipCounter::RotationStep() {
    flipState = FlipState::FLIP_IN_PROGRESS;
    float change = flipRotateStart - flipLastChange;
    if (change > 180) {
        change -= 360;
    } else if (change < -180) {
        change += 360;
    }
    flipRotateChange = change;
    flipLastChange = flipRotateStart;
    flipBackAmount += change;

    const float turned = flipBackAmount - flipAmountStart;
    if (std::fabs(turned) < kFlipTurn) return;
    // Counter-clockwise is the nose going over the back.
    const bool back = turned > 0;
    if (OrvCounterManager* board = Board()) {
        const char* tag = back ? "txt-flip-back" : "txt-flip";
        board->ShowFlipCounter(LocalizationManager::Instance()->GetLocalizedTextForTag(tag));
    }
    flipState = FlipState::FLIPED;
    flipAmountStart += back ? 360 : -360;
}
