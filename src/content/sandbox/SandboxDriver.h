// Drives the sandbox car: each physics step the rear wheel's motor speed follows the
// keyboard axis "Horizontal" (right forward, left back), or the throttle field when no key
// is held or there is no input module (tests and benchmarks set it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/WheelJoint2D.h"

namespace content {

class SandboxDriver : public engine::Component {
  public:
    /// -1 full reverse .. 1 full forward, used while no key is held.
    float throttle = 0;
    /// Rear wheel speed at full throttle, degrees per second.
    float topMotorSpeed = 850;
    /// The driven wheel's joint.
    engine::Weak<engine::WheelJoint2D> rearWheel;

    void FixedUpdate() override;

  private:
    float Demand() const;
};

}  // namespace content
