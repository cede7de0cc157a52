// A plain car spawner for scenes without a race: when created it makes the selected car at
// its own position and rotation and points the main camera at the car's body. It makes no
// race manager and applies no tuning.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Template;
}

class StartPoint : public engine::Component {
  public:
    /// Car templates by car number.
    std::vector<const engine::Template*> cars;

    void Awake() override;
};
