// Kicks up dirt behind a wheel: keeps its particle emitter at the wheel's contact point and
// emits while the wheel touches the sandbox ground and moves, thrown back against the way
// the car goes. Sits on the emitter's object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace content {

class SandboxWheelDust : public engine::Component {
public:
    /// The wheel followed.
    engine::Weak<engine::GameObject> wheel;
    /// The wheel's radius, metres.
    float radius = 0.4f;
    /// Slowest speed that raises dust, metres per second.
    float minSpeed = 1.5f;

    void LateUpdate() override;

private:
    engine::Vec2 last_;
    bool hasLast_ = false;
};

}  // namespace content
