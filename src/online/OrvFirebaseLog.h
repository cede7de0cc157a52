// Reports the text set on it in the scene data as an analytics event when it starts.
#pragma once

#include <string>

#include "engine/core/Component.h"

class OrvFirebaseLog : public engine::Component {
  public:
    /// The event name (scene data).
    std::string log;

    void Start() override;
};
