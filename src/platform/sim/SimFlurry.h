// Flurry simulated on the desktop: every event is appended to analytics/flurry.jsonl in the
// data folder.
#pragma once

#include <string>

#include "platform/analytics.h"
#include "platform/sim/JsonLinesLog.h"
#include "platform/sim/SimTimeline.h"

namespace platform::sim {

class SimFlurry : public FlurryPlatform {
  public:
    /// A Flurry writing its events under dataDir with times from timeline's clock.
    SimFlurry(const std::string& dataDir, const SimTimeline& timeline)
        : events_(dataDir + "/analytics/flurry.jsonl", timeline) {}

    void LogEvent(const std::string& name) override { events_.Append(name); }
    /// The events file.
    const std::string& eventsPath() const { return events_.path(); }

  private:
    JsonLinesLog events_;
};

}  // namespace platform::sim
