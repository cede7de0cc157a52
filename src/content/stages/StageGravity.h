// A stage's own gravity: sets the physics world's gravity to gravityScale times the Earth's
// when the stage is built and puts the Earth's back when the stage goes, so the moon's low
// gravity never leaks into the next scene.
#pragma once

#include "engine/core/Component.h"

namespace content {

class StageGravity : public engine::Component {
  public:
    /// Earth's gravity, metres per second squared.
    static constexpr float kEarth = 9.81f;
    /// Multiple of the Earth's gravity on this stage (0.4 on the moon).
    float gravityScale = 1;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace content
