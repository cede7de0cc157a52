#include "race/RaceScreenCalls.h"

#include "engine/core/Engine.h"
#include "online/OrvFireBaseManager.h"
#include "race/ICarDrive.h"
#include "ui/OrvGameSystem.h"

void RaceScreenCalls::LogScreen(const std::string& name) {
    if (OrvFireBaseManager* analytics = OrvGameSystem::Instance()->fireBaseManager)
        analytics->LogScreen(name);
}

ICarDrive* RaceScreenCalls::PlayerCar() {
    engine::GameObject* body = engine::Engine::Current().FindWithTag("Player");
    return body ? body->GetComponent<ICarDrive>() : nullptr;
}
