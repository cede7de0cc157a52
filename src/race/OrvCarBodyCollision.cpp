/*
 * Keeps a list of the collider pairs in which the body touches ground, and tells the car only
 * whether such contact exists. Enter adds a pair and exit removes it; FixedUpdate covers the body
 * that starts clear of the ground, for which no exit would arrive.
 */
#include "race/OrvCarBodyCollision.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "race/CarController.h"

namespace {

// The contacts of the first physics step have been delivered by the second one's start.
constexpr int kFirstCheckStep = 2;

bool IsGround(const engine::Collision2D& collision) {
    return collision.collider && collision.collider->tag() == "Ground";
}

}  // namespace

void OrvCarBodyCollision::Awake() {
    if (!carController) carController = GetComponent<CarController>();
}

void OrvCarBodyCollision::FixedUpdate() {
    if (steps_ >= kFirstCheckStep) return;
    if (++steps_ == kFirstCheckStep && touching_.empty()) Report(false);
}

void OrvCarBodyCollision::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (!IsGround(collision)) return;
    // Removing the same pair first keeps it single in the list, so one exit is enough to clear it.
    Forget(collision);
    touching_.push_back({collision.otherCollider, collision.collider});
    Report(true);
}

void OrvCarBodyCollision::OnCollisionExit2D(engine::Collision2D& collision) {
    if (!IsGround(collision)) return;
    Forget(collision);
    if (touching_.empty()) Report(false);
}

void OrvCarBodyCollision::Forget(const engine::Collision2D& collision) {
    std::erase_if(touching_, [&](const Contact& c) {
        // Pairs with a destroyed collider go too, or they would keep the list from emptying.
        return !c.own || !c.ground ||
               (c.own.get() == collision.otherCollider && c.ground.get() == collision.collider);
    });
}

void OrvCarBodyCollision::Report(bool touching) {
    if (!carController) carController = GetComponent<CarController>();
    if (CarController* car = carController.get()) car->isBodyHitGround(touching);
}
