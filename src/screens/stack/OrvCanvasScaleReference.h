// Gives narrow screens (aspect 1.5 or less) a taller reference resolution so the screens fit,
// then removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasScaler;
class Camera;
}  // namespace engine

class OrvCanvasScaleReference : public engine::Component {
  public:
    engine::Weak<engine::CanvasScaler> canvasScaler;  ///< the canvas's scaler
    engine::Weak<engine::Camera> cam;                 ///< the camera whose aspect is read

    void Awake() override;
};
