// Watches the car come down from its jumps: a flight of at least minAirSeconds that ends on
// both wheels, the body clear of the ground, is a landing, and the banner board marks it with
// a thump and a notice. A roof or a bumper that meets the ground first is no landing. It pays
// nothing: air seconds and flips are the flip counter's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CarController;

class LandingWatch : public engine::Component {
  public:
    /// The car; found on this object or below it when the template sets none.
    engine::Weak<CarController> car;
    /// The shortest flight that counts as a jump, seconds of the physics clock.
    float minAirSeconds = 0.6f;
    /// Seconds after the first wheel comes down in which the other must follow.
    float bothWheelsWithin = 0.25f;

    void Start() override;
    void FixedUpdate() override;

    /// True when a flight of airSeconds that came down clear of the body, on both wheels when
    /// bothWheels, is a landing worth marking.
    bool IsLanding(float airSeconds, bool bothWheels) const;

  private:
    double takeOff_ = -1;    // physics time the car left the ground; below 0 on the ground
    double touchDown_ = -1;  // physics time the first wheel came down from a long flight
    float flight_ = 0;       // seconds of that flight
};
