/*
 * Each LateUpdate measures the target's speed from the distance moved, eases the zoom toward the
 * size for that speed and then places the camera. Snap skips the easing and records the position
 * from which the next speed is measured.
 */
#include "content/sandbox/SandboxFollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace content {

engine::Vec2 SandboxFollowCamera::Offset(engine::Camera& camera) const {
    // From the camera's centre to the screen point, in metres.
    const engine::Vec3 eye = camera.transform().position();
    return camera.ViewportToWorldPoint({screenPoint.x, screenPoint.y, 0}).xy() - eye.xy();
}

void SandboxFollowCamera::Snap() {
    auto* camera = GetComponent<engine::Camera>();
    engine::GameObject* followed = target.get();
    if (!camera || !followed) return;
    // Set before Offset is called, because the screen point's distance in metres depends on the
    // size.
    camera->orthographicSize = minSize;
    const engine::Vec2 goal = followed->transform().position().xy() - Offset(*camera);
    const float z = transform().localPosition.z;
    transform().SetPosition({goal.x, goal.y, z});
    lastTarget_ = followed->transform().position().xy();
    hasLast_ = true;
}

void SandboxFollowCamera::LateUpdate() {
    auto* camera = GetComponent<engine::Camera>();
    engine::GameObject* followed = target.get();
    const float dt = engine().time().deltaTime;
    if (!camera || !followed || dt <= 0) return;
    const engine::Vec2 at = followed->transform().position().xy();
    if (hasLast_) speed_ = engine::Lerp(speed_, (at - lastTarget_).Length() / dt, dt * 3);
    lastTarget_ = at;
    hasLast_ = true;

    // At 10 m/s the goal is 5.5 + 1.6 = 7.1; the limit of 8.5 is reached at 18.75 m/s.
    const float goalSize = std::clamp(minSize + speed_ * zoomPerSpeed, minSize, maxSize);
    camera->orthographicSize = engine::Lerp(camera->orthographicSize, goalSize, dt * zoomRate);
    const engine::Vec2 goal = at - Offset(*camera);
    const engine::Vec3 now = transform().position();
    // Only y is eased; x goes straight to its goal.
    const float y = engine::Lerp(now.y, goal.y, dt * verticalRate);
    transform().SetPosition({goal.x, y, now.z});
}

}  // namespace content
