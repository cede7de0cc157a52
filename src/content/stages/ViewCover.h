// Keeps its object over the whole of a camera's view: the object's square from (-1, -1) to
// (1, 1) is moved and scaled each frame to the view with a small margin (the sky).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace content {

class ViewCover : public engine::Component {
  public:
    /// The camera covered.
    engine::Weak<engine::Camera> camera;
    /// How much larger than the view the square is (1.05 = 5 % on each side).
    float margin = 1.05f;

    void Start() override { Place(); }
    void LateUpdate() override { Place(); }

  private:
    void Place();
};

}  // namespace content
