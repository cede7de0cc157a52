// Watches the car every physics step for stunts: it times each jump and reports every air
// second to the banner board (at 0.1 s, 1.1 s, 2.1 s ... of continuous air time), and it
// follows the body's total rotation, unwrapped across the 0/360 seam, to report every flip,
// back or front, the moment it completes. The banner board pays the coins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CarController;

/// Where the flip count stands. START is part of the set but never entered.
enum class FlipState { NONE = 0, START = 1, FLIP_IN_PROGRESS = 2, FLIPED = 3 };

class OrvCarFlipCounter : public engine::Component {
  public:
    /// The car; found on this object or below it when the template sets none.
    engine::Weak<CarController> car;
    /// The car body, taken from the car when the counter comes to life.
    engine::Weak<engine::GameObject> trans;
    /// The body's rotation this step, degrees 0..360.
    float flipRotateStart = 0;
    /// Rotation since the previous step, degrees -180..180.
    float flipRotateChange = 0;
    /// The body's rotation at the previous step, degrees.
    float flipLastChange = 0;
    /// Running total rotation, unwrapped, degrees (counter-clockwise positive).
    float flipBackAmount = 0;
    /// Total rotation at which the current flip count started, degrees.
    float flipAmountStart = 0;
    /// Where the flip count stands.
    FlipState flipState = FlipState::NONE;
    /// Air seconds paid in the current jump.
    int onAirCounter = 0;
    /// A jump is being timed.
    bool isOnAirStart = false;
    /// Reference time of the next air payment, seconds of the physics clock.
    double onAirStartTime = 0;

    /// Times the jump, then checks the rotation.
    void FixedUpdate() override;
    void Awake() override;
    void Start() override;

  private:
    void FindCar();
    void CheckAirTime(bool onAir);
    void CheckFlip(bool onAir);
    void RotationStep();
};
