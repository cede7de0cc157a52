/*
 * Corrects the camera once per frame so that the car stays at its viewport point.
 * SetCameraPosition comes first, as it records the size the zoom is measured from. LateUpdate then
 * zooms before it follows, because Follow's viewport conversion depends on the new size and on
 * xAddingPosition.
 */
#include "race/SmoothFollow2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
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
    // The base size for all later zooming; a second call while zoomed out takes the wider view as
    // its base.
    if (_cam) currentCamSize = _cam->orthographicSize;
    targetCamSize = currentCamSize;
    carRigid = followed ? followed->GetComponent<engine::Rigidbody2D>() : nullptr;
}

SmoothFollow2D* SmoothFollow2D::OfMainCamera(engine::Engine& engine) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || &camera->engine() != &engine) camera = engine.FindObjectOfType<engine::Camera>();
    return camera ? camera->GetComponent<SmoothFollow2D>() : nullptr;
}

void SmoothFollow2D::LateUpdate() {
    engine::GameObject* followed = target.get();
    engine::Camera* camera = _cam.get();
    if (!followed || !camera) return;
    Zoom(*camera, engine().time().deltaTime);
    Follow(*camera, *followed);
}

void SmoothFollow2D::Zoom(engine::Camera& camera, float deltaTime) {
    const float speed = carRigid ? carRigid->velocity().x : 0;
    // With a base of 9, 8 m/s gives 9 + 8 * 0.5 = 13, 20 m/s gives 19 and is held at 15, and
    // reversing stays at 9.
    targetCamSize = std::clamp(currentCamSize + speed * zoomingDelta, minZooming, maxZooming);
    camera.orthographicSize =
        engine::Lerp(camera.orthographicSize, targetCamSize, deltaTime * zoomSpeed);
    xAddingPosition = (camera.orthographicSize - currentCamSize) * kShiftPerSize;
}

void SmoothFollow2D::Follow(engine::Camera& camera, engine::GameObject& followed) {
    const engine::Vec3 aim = followed.transform().position();
    const engine::Vec3 eye = camera.transform().position();
    // The world point now seen at the wanted viewport spot, at the car's depth. Moving the camera
    // by aim - held puts the car there in one step.
    const engine::Vec3 held =
        camera.ViewportToWorldPoint({position.x + xAddingPosition, position.y, aim.z - eye.z});
    camera.transform().SetPosition({eye.x + aim.x - held.x, eye.y + aim.y - held.y, eye.z});
}
