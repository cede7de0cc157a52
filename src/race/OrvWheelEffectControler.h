// The wheel dust of one wheel: a list of dust sets that the car switches together (dust thrown
// back under gas, forward under the brake, none otherwise). After every rendered frame each set
// is moved to its wheel's contact point.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "race/OrvWheelEffectItem.h"

class OrvWheelEffectControler : public engine::Component {
  public:
    /// The dust sets switched together.
    std::vector<OrvWheelEffectItem> items;

    /// Initialises every set (takes its emitters, works out its offset).
    void Initialize();
    /// Dust behind the wheel on every set.
    void ShowLeft();
    /// Dust in front of the wheel on every set.
    void ShowRight();
    /// No dust on any set.
    void Disable();

    void LateUpdate() override;
};
