/*
 * Centres the object on the camera in x and y, keeps its own z, and scales it to the view's half
 * extents; without a camera nothing moves.
 */
#include "content/stages/ViewCover.h"

#include "engine/render/Camera.h"

namespace content {

void ViewCover::Place() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    const engine::Vec3 eye = cam->transform().position();
    const float z = transform().position().z;
    transform().SetPosition({eye.x, eye.y, z});
    transform().localScale = {cam->HalfWidth() * margin, cam->orthographicSize * margin, 1};
}

}  // namespace content
