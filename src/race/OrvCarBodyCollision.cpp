#include "race/OrvCarBodyCollision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "race/CarController.h"

void OrvCarBodyCollision::Awake() {
    if (!carController) carController = GetComponent<CarController>();
}

void OrvCarBodyCollision::OnCollisionEnter2D(engine::Collision2D& collision) {
    Report(collision, true);
}

void OrvCarBodyCollision::OnCollisionExit2D(engine::Collision2D& collision) {
    Report(collision, false);
}

void OrvCarBodyCollision::Report(const engine::Collision2D& collision, bool touching) {
    if (!collision.collider || collision.collider->tag() != "Ground") return;
    if (!carController) carController = GetComponent<CarController>();
    if (CarController* car = carController.get()) car->isBodyHitGround(touching);
}
