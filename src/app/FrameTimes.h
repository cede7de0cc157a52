// The time each frame of a run took to simulate and draw (--frame-times), for the frame
// benchmarks of the desktop and the browser: from the frame's start on the real clock (after
// the clock's wait for it) to the frame's end, in milliseconds. Written when the run ends, one
// number a line, or in the browser as one console line "HILLDASH-FRAMES " and the numbers.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

class FrameTimes {
  public:
    /// Notes the frame engine has just run (call right after Engine::Frame).
    void Add(const engine::Engine& engine);
    /// Writes the times to the file at target (or the console, where the platform says so);
    /// false when it could not.
    bool Write(const std::string& target) const;
    /// The times noted, in milliseconds, in frame order.
    const std::vector<double>& milliseconds() const { return ms_; }

  private:
    std::vector<double> ms_;
};

}  // namespace app
