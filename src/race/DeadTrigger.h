// The roof rule, on the car's roof trigger: while the roof rests on the ground (a collider
// tagged "Ground") for 3 s of game time, the run is lost. Lifting off stops the wait;
// touching again starts a fresh 3 s. A roof lying across two pieces of ground keeps waiting
// while either still touches, and each new piece it touches restarts the 3 s.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
}

class DeadTrigger : public engine::Component {
  public:
    /// The roof touches a "Ground" collider.
    bool enter = false;
    /// The running 3 s wait, or none.
    engine::RoutineHandle corDead;

    /// Stops a running wait and starts a new one.
    void StartDead();
    /// Stops the wait.
    void StopDead();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    engine::Routine DeadWait();
    void Forget(const engine::Collider2D& ground);

    std::vector<engine::Weak<engine::Collider2D>> touching_;  // ground pieces under the roof
};
