/*
 * Offsets the group's local height each frame by share times the camera's rise since Start: at
 * 0.9, a 10 m climb lifts it 9 m.
 */
#include "content/stages/BackdropRig.h"

#include "engine/render/Camera.h"

namespace content {

void BackdropRig::Start() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    startY_ = transform().localPosition.y;
    cameraStartY_ = cam->transform().position().y;
    started_ = true;
}

void BackdropRig::LateUpdate() {
    engine::Camera* cam = camera.get();
    if (!cam || !started_) return;
    transform().localPosition.y = startY_ + (cam->transform().position().y - cameraStartY_) * share;
}

}  // namespace content
