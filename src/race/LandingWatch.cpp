#include "race/LandingWatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "race/CarController.h"
#include "race/GameManager.h"
#include "race/OrvCounterManager.h"

void LandingWatch::Start() {
    if (!car) car = gameObject()->GetComponentInChildren<CarController>();
}

bool LandingWatch::IsLanding(float airSeconds, bool bothWheels) const {
    return airSeconds + engine::kTimeSlack >= minAirSeconds && bothWheels;
}

void LandingWatch::FixedUpdate() {
    const CarController* watched = car.get();
    if (!watched) return;
    const double now = engine::Time::fixedTime();
    if (watched->isOnAir()) {
        if (takeOff_ < 0) takeOff_ = now;
        touchDown_ = -1;
        return;
    }
    if (takeOff_ >= 0) {
        // Down again: the flight is over; the second wheel may still be on its way.
        flight_ = static_cast<float>(now - takeOff_);
        takeOff_ = -1;
        touchDown_ = flight_ + engine::kTimeSlack >= minAirSeconds ? now : -1;
    }
    if (touchDown_ < 0) return;
    const bool both = watched->isBackGround && watched->isFrontGround;
    if (watched->isBodyHitGround()) {
        touchDown_ = -1;  // came down on the roof or a bumper
    } else if (IsLanding(flight_, both)) {
        touchDown_ = -1;
        const GameManager* race = GameManager::InstanceIfAny();
        if (race && race->isPlaying && race->counterManager)
            race->counterManager->ShowLanding(flight_);
    } else if (now - touchDown_ > bothWheelsWithin) {
        touchDown_ = -1;  // landed on one wheel and bounced or tipped: no clean landing
    }
}
