// The sandbox's camera man: keeps the car at a fixed point of the screen (30 % across, a
// little below the middle), zooms out as the car speeds up and back in as it slows, and
// eases vertical moves so bumps do not shake the picture. Sits on the camera's object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace content {

class SandboxFollowCamera : public engine::Component {
public:
    /// The followed object (the car body).
    engine::Weak<engine::GameObject> target;
    /// Where the target sits on screen, viewport units (0..1 from the lower left).
    engine::Vec2 screenPoint{0.3f, 0.42f};
    /// Orthographic size standing still and at full speed, metres.
    float minSize = 5.5f;
    float maxSize = 8.5f;
    /// Size added per metre per second of speed.
    float zoomPerSpeed = 0.16f;
    /// How fast the size approaches its goal, per second.
    float zoomRate = 1.2f;
    /// How fast the camera catches up vertically, per second.
    float verticalRate = 6;

    /// Puts the camera on the target at once (scene start).
    void Snap();
    void LateUpdate() override;

private:
    engine::Vec2 Offset(engine::Camera& camera) const;

    engine::Vec2 lastTarget_;
    bool hasLast_ = false;
    float speed_ = 0;
};

}  // namespace content
