// Tells the car whether its body itself touches the ground: on the car body, a solid
// collision with a collider tagged "Ground" starting sets CarController::isBodyHitGround,
// one ending clears it. The air timer and the flip counter read it through isOnAir.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

class CarController;

class OrvCarBodyCollision : public engine::Component {
  public:
    /// The car; the body's own CarController when the template sets none.
    engine::Weak<CarController> carController;

    void Awake() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;

  private:
    void Report(const engine::Collision2D& collision, bool touching);
};
