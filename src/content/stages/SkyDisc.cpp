/*
 * Sets a sprite's width from its height and the camera's aspect, leaving it alone while either is
 * missing or the aspect is not positive.
 */
#include "content/stages/SkyDisc.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

void SkyDisc::Fit() {
    engine::Camera* cam = camera.get();
    engine::SpriteRenderer* picture = sprite.get();
    if (!cam || !picture || cam->aspect() <= 0) return;
    picture->sprite.size = {height / cam->aspect(), height};
}

}  // namespace content
