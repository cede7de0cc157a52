#include "race/FocusPause.h"

#include <algorithm>

#include "data/OrvGameData.h"
#include "engine/input/Input.h"
#include "platform/log.h"
#include "race/CarController.h"
#include "race/GameManager.h"
#include "screens/stack/StackManager.h"

namespace {

bool WindowWentAway(const engine::Input& input) {
    const auto& events = input.windowEvents();
    // One match is enough: FocusLost and Minimized in the same list still lead to a single
    // PauseRace call.
    return std::any_of(events.begin(), events.end(), [](const engine::WindowEvent& e) {
        using Type = engine::WindowEvent::Type;
        return e.type == Type::FocusLost || e.type == Type::Minimized || e.type == Type::Hidden;
    });
}

// A run played back from its recording drives itself: it goes on, seen or not, as it was
// raced (a pause it never had would hold it forever, since nothing in it resumes).
bool DrivenByARecording(engine::Engine& engine) {
    const CarController* car = engine.FindObjectOfType<CarController>();
    return car && car->driveTap && !car->driveTap->TakesLiveInput();
}

}  // namespace

void FocusPause::Update() {
    const engine::Input* input = engine::Input::Of(engine());
    if (input && WindowWentAway(*input)) PauseRace();
}

void FocusPause::PauseRace() {
    GameManager* race = GameManager::InstanceIfAny();
    StackManager* stack = StackManager::InstanceIfAny();
    // Over a pause or an end screen there is nothing left to stop.
    if (!race || !stack || stack->PeekWindow() != race->gameObject()) return;
    if (DrivenByARecording(engine())) return;
    platform::Log::Debug("Race: paused, the window went to the background");
    stack->SpawnUIScreen("Paused", true);
    OrvGameData::Instance()->PushDataToServer();
}
