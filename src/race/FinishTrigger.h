// The finish gate: when the car body (a 3D collider tagged "Player") passes through the gate's
// 3D trigger, the finish panel is shown. It listens to the 3D trigger channel, not to the 2D
// contacts the rest of the race uses. The win itself is decided by the distance driven.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Collider3D;
}

class FinishTrigger : public engine::Component {
  public:
    /// The panel to show.
    engine::Weak<engine::GameObject> finishMenu;

    void OnTriggerEnter(engine::Collider3D& other) override;
};
