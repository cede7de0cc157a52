// Lifts and lowers a group of scenery layers with the camera by a share of the camera's
// vertical movement, so far scenery seems to sink and rise less than near scenery when the
// car climbs or drops. Only the height is changed; the layers' own movers handle x.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace content {

class BackdropRig : public engine::Component {
  public:
    /// The camera followed.
    engine::Weak<engine::Camera> camera;
    /// Share of the camera's vertical movement taken: 1 = fixed on screen, 0 = fixed in the world.
    float share = 0.9f;

    void Start() override;
    void LateUpdate() override;

  private:
    float startY_ = 0;
    float cameraStartY_ = 0;
    bool started_ = false;
};

}  // namespace content
