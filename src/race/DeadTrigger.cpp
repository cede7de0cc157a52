/*
 * Times how long the roof stays on the ground and reports the car dead to the race manager when
 * the wait runs out. Enter and exit events keep the list of touched pieces, which decides whether
 * an exit ends the wait.
 */
#include "race/DeadTrigger.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "race/GameManager.h"

namespace {

constexpr float kRoofSeconds = 3;  // game seconds on the roof that lose the run

}  // namespace

void DeadTrigger::StartDead() {
    // Stopping first keeps a single wait running: a second piece touched at 2 s moves the end from
    // 3 s to 5 s.
    StopDead();
    corDead = StartRoutine(DeadWait());
}

void DeadTrigger::StopDead() {
    StopRoutine(corDead);
}

engine::Routine DeadTrigger::DeadWait() {
    co_await engine::WaitForFixedSeconds{kRoofSeconds};
    // The wait is over, so its handle is cleared before the race manager is called.
    corDead = {};
    if (enter)
        if (GameManager* race = GameManager::InstanceIfAny()) race->CarDead();
}

void DeadTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.tag() != "Ground") return;
    StartDead();
    // Removing the piece before adding it keeps it listed once, so one exit clears it.
    Forget(other);
    touching_.push_back(&other);
    enter = true;
}

void DeadTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.tag() != "Ground") return;
    Forget(other);
    // Still resting on another piece of ground: the wait goes on.
    if (!touching_.empty()) return;
    StopDead();
    enter = false;
}

void DeadTrigger::Forget(const engine::Collider2D& ground) {
    std::erase_if(touching_, [&](const engine::Weak<engine::Collider2D>& piece) {
        return !piece || piece.get() == &ground;
    });
}
