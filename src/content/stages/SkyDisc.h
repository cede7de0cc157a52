// Keeps a round picture in the sky round (the sun, the planet): the sky is stretched over the
// camera's view, so the picture's width in the sky is its height divided by the view's aspect,
// set again each frame, as the window may change its shape at any time (a resize, fullscreen).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace content {

class SkyDisc : public engine::Component {
  public:
    /// The camera whose view the sky covers.
    engine::Weak<engine::Camera> camera;
    /// The picture kept round (on the same object).
    engine::Weak<engine::SpriteRenderer> sprite;
    /// The picture's height, in the sky's units (its square spans -1..1).
    float height = 0.42f;

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

  private:
    void Fit();
};

}  // namespace content
