// The analytics service: one event name per button press and race outcome. Until the
// analytics back ends are connected, every event is written to the debug log as
// "LogScreen: " followed by its name.
#pragma once

#include <string>

#include "engine/core/Component.h"

class OrvFireBaseManager : public engine::Component {
public:
    /// Reports one analytics event by name.
    void LogScreen(const std::string& name);
};
