/*
 * Start records the camera's and the layer's first positions, and from those records plus the
 * summed drift Place works out the layer's position anew on each LateUpdate, so moving its x or y
 * from elsewhere has no lasting effect.
 */
#include "content/sandbox/SandboxParallax.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace content {

void SandboxParallax::Start() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    cameraStart_ = cam->transform().position().xy();
    offset_ = transform().position().xy() - cameraStart_;
    scale_ = transform().localScale;
    placed_ = true;
    Place(*cam);
}

void SandboxParallax::LateUpdate() {
    engine::Camera* cam = camera.get();
    if (!cam || !placed_) return;
    drifted_ += drift * engine().time().deltaTime;
    Place(*cam);
}

void SandboxParallax::Place(engine::Camera& cam) {
    const engine::Vec2 eye = cam.transform().position().xy();
    const float zoom = cam.orthographicSize / baseSize;
    const float s = 1 + (zoom - 1) * follow;
    // With follow 0.8, a camera 10 m to the right shifts rel by -2, so the layer itself moves 8 m.
    engine::Vec2 rel = offset_ - (eye - cameraStart_) * (1 - follow);
    rel.x += drifted_;
    // Wraps to within half a width of the camera: for 60, 31 becomes -29.
    if (wrapWidth > 0) rel.x -= wrapWidth * std::floor(rel.x / wrapWidth + 0.5f);
    const float z = transform().position().z;
    transform().SetPosition({eye.x + rel.x * s, eye.y + rel.y * s, z});
    transform().localScale = {scale_.x * s, scale_.y * s, scale_.z};
    // A little larger than the view, so no edge shows while the window is resized.
    if (coverView)
        transform().localScale = {1.02f * cam.HalfWidth(), 1.02f * cam.orthographicSize, 1};
}

}  // namespace content
