// The analytics seam: one event name per button press and race outcome. Every implementation
// writes the debug line "LogScreen: " + name, whatever else it sends the event to.
#pragma once

#include <string>

class Analytics {
  public:
    virtual ~Analytics() = default;
    /// Reports one analytics event by name.
    virtual void LogScreen(const std::string& name) = 0;
};
