// An append-only file of JSON lines: one {"time": seconds since start, "event": name} object
// per event, flushed as it is written, so a crash loses nothing already reported. The folder
// is created with the first event; a file that cannot be written is reported once in the log.
#pragma once

#include <fstream>
#include <string>

#include "platform/sim/SimTimeline.h"

namespace platform::sim {

class JsonLinesLog {
  public:
    /// A log at path whose times come from timeline's clock.
    JsonLinesLog(std::string path, const SimTimeline& timeline);

    /// Appends one event line.
    void Append(const std::string& event);
    /// The file.
    const std::string& path() const { return path_; }

  private:
    bool Open();

    std::string path_;
    const SimTimeline& timeline_;
    std::ofstream out_;
    bool reported_ = false;
};

}  // namespace platform::sim
