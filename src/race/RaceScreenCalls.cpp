/*
 * Holds no state: the service and the car are looked up on each call, and a missing analytics
 * service drops the event.
 */
#include "race/RaceScreenCalls.h"

#include "base/Analytics.h"
#include "base/ICarDrive.h"
#include "base/OrvGameSystem.h"
#include "engine/core/Engine.h"

void RaceScreenCalls::LogScreen(const std::string& name) {
    if (Analytics* analytics = OrvGameSystem::Instance()->fireBaseManager)
        analytics->LogScreen(name);
}

ICarDrive* RaceScreenCalls::PlayerCar() {
    engine::GameObject* body = engine::Engine::Current().FindWithTag("Player");
    // Null too when the tagged object has no ICarDrive.
    return body ? body->GetComponent<ICarDrive>() : nullptr;
}
