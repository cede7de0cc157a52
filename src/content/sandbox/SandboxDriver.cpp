#include "content/sandbox/SandboxDriver.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace content {

float SandboxDriver::Demand() const {
    const engine::Input* input = engine::Input::Of(engine());
    const float axis = input ? input->GetAxis("Horizontal") : 0.0f;
    return std::clamp(axis != 0 ? axis : throttle, -1.0f, 1.0f);
}

void SandboxDriver::FixedUpdate() {
    engine::WheelJoint2D* joint = rearWheel.get();
    if (!joint) return;
    engine::JointMotor2D motor = joint->motor();
    // A negative motor speed turns the wheel clockwise: forward for a car facing +x.
    motor.motorSpeed = -Demand() * topMotorSpeed;
    joint->SetMotor(motor);
}

}  // namespace content
