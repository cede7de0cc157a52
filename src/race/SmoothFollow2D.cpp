/*
 * Each frame LateUpdate sets the zoom, then places the camera, then adds the offset of a running
 * kick. The zoom goes first because the placing depends on both the new view size and the sideways
 * shift worked out from it. SetCameraPosition has to come before all this: without a target and a
 * camera the frame step does nothing.
 */
#include "race/SmoothFollow2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FloatMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace {
// How far the held point moves left per metre the view has grown, viewport units.
constexpr float kShiftPerSize = -0.008f;
}  // namespace

void SmoothFollow2D::SetCameraPosition(engine::GameObject* followed) {
    target = followed;
    _cam = GetComponent<engine::Camera>();
    _trans = gameObject();
    // This size is the base for the speed zoom and the shift, so a later call takes the size of
    // that moment as the new base.
    if (_cam) currentCamSize = _cam->orthographicSize;
    targetCamSize = currentCamSize;
    carRigid = followed ? followed->GetComponent<engine::Rigidbody2D>() : nullptr;
}

SmoothFollow2D* SmoothFollow2D::OfMainCamera(engine::Engine& engine) {
    engine::Camera* camera = engine::Camera::main();
    // The main camera counts only if it belongs to the given engine; otherwise that engine's own
    // objects are searched.
    if (!camera || &camera->engine() != &engine) camera = engine.FindObjectOfType<engine::Camera>();
    return camera ? camera->GetComponent<SmoothFollow2D>() : nullptr;
}

void SmoothFollow2D::Kick() {
    // A kick during another restarts the offset from 0 and widens the view by a further kickZoom.
    kickAge_ = 0;
    if (engine::Camera* camera = _cam.get()) camera->orthographicSize += kickZoom;
}

float SmoothFollow2D::KickOffset(float age) const {
    if (age < 0 || kickSeconds <= 0 || age >= kickSeconds) return 0;
    // With the defaults the offset is about 1.13 m at 0.055 s (t = 0.1), peaks at 1.6 m at 0.11 s
    // (t = 0.2) and is back to 0.8 m at 0.33 s (t = 0.6, back = 0.5).
    const float t = age / kickSeconds;
    constexpr float kPeak = 0.2f;
    if (t < kPeak) return kickDistance * engine::Sin(t / kPeak * engine::kPi / 2);
    const float back = (t - kPeak) / (1 - kPeak);
    return kickDistance * (1 - back * back * (3 - 2 * back));
}

void SmoothFollow2D::LateUpdate() {
    engine::GameObject* followed = target.get();
    engine::Camera* camera = _cam.get();
    if (!followed || !camera) return;
    Zoom(*camera, engine().time().deltaTime);
    Follow(*camera, *followed);
    if (kickAge_ < 0) return;
    // The kick rides on the follow: the next frame's follow starts from the car again.
    const float behind = KickOffset(kickAge_);
    const engine::Vec3 eye = camera->transform().position();
    camera->transform().SetPosition({eye.x - behind, eye.y, eye.z});
    kickAge_ += engine().time().deltaTime;
    if (kickAge_ >= kickSeconds) kickAge_ = -1;
}

void SmoothFollow2D::Zoom(engine::Camera& camera, float deltaTime) {
    const float speed = carRigid ? carRigid->velocity().x : 0;
    // From a base of 9, a speed of 8 gives 9 + 4 = 13, a speed of 20 is held at 15, and reversing
    // stays at 9.
    targetCamSize = std::clamp(currentCamSize + speed * zoomingDelta, minZooming, maxZooming);
    camera.orthographicSize =
        engine::Lerp(camera.orthographicSize, targetCamSize, deltaTime * zoomSpeed);
    // A view 5 m larger than the base gives -0.04, so the car sits at 0.26 of the width instead of
    // 0.30.
    xAddingPosition = (camera.orthographicSize - currentCamSize) * kShiftPerSize;
}

void SmoothFollow2D::Follow(engine::Camera& camera, engine::GameObject& followed) {
    const engine::Vec3 aim = followed.transform().position();
    const engine::Vec3 eye = camera.transform().position();
    // This is the world point now seen where the car should be, taken at the car's depth. Moving
    // the camera by the gap between it and the car closes that gap in one step.
    const engine::Vec3 held =
        camera.ViewportToWorldPoint({position.x + xAddingPosition, position.y, aim.z - eye.z});
    camera.transform().SetPosition({eye.x + aim.x - held.x, eye.y + aim.y - held.y, eye.z});
}
