// Tells the car whether its body itself touches the ground: on the car body, a solid
// collision with a collider tagged "Ground" starting sets CarController::isBodyHitGround,
// the last such collision ending clears it (the chassis and the cage are two colliders, and
// lifting one while the other still scrapes the ground is not leaving the ground). The car
// starts out touching; after the first physics step a body that touches no ground is told so,
// otherwise a car that never scraped its body would never count as in the air. The air timer
// and the flip counter read the result through isOnAir.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider2D;
}

class CarController;

class OrvCarBodyCollision : public engine::Component {
  public:
    /// The car; the body's own CarController when the template sets none.
    engine::Weak<CarController> carController;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;

  private:
    struct Contact {
        engine::Weak<engine::Collider2D> own;
        engine::Weak<engine::Collider2D> ground;
    };
    void Forget(const engine::Collision2D& collision);
    void Report(bool touching);

    std::vector<Contact> touching_;  // the body's colliders on the ground's
    int steps_ = 0;                  // physics steps seen, counted up to the first check
};
