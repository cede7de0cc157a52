// Keeps the physics of a long stage to what is near the car: the triggers of its hundreds of
// coins and fuel cans are in the physics world only while the car is within reach of them.
// Only the car's collector ever takes a pickup, and the car moves a few metres a step at
// most, so a trigger switched on this far ahead is there long before the collector can meet
// it. Switched every physics step from where the car stands, so it is the same at every
// frame rate; the pickups' pictures are the culler's business and stay as they are.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
}

namespace content {

class PickupRange : public engine::Component {
  public:
    /// Metres on each side of the car within which a pickup's trigger is in the world.
    float reach = 25;

    /// Adds a pickup's trigger lying at x (metres); it is off until the car comes near.
    void Add(engine::Collider2D* trigger, float x);
    /// Number of triggers in the world at the moment.
    size_t inWorldCount() const { return hi_ - lo_; }

    void FixedUpdate() override;

  private:
    struct Pickup {
        float x;
        engine::Weak<engine::Collider2D> trigger;
    };
    void Switch(size_t index, bool on);
    float CarX();

    std::vector<Pickup> pickups_;  // in x order once the first step has sorted them
    bool sorted_ = false;
    size_t lo_ = 0;  // the triggers in the world are those from lo_ up to hi_
    size_t hi_ = 0;
    engine::Weak<engine::GameObject> car_;
};

}  // namespace content
