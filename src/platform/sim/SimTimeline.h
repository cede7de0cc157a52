// The clock and the main-thread queue of the simulated SDKs. Their delays run on the engine's
// real-time clock, which the game hands in as a time source (the simulated clock when headless,
// so a headless run stays deterministic); answers posted for a moment run from Pump, which the
// game calls once a frame on the main thread, in the order of their moments and, for equal
// moments, in the order they were posted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::sim {

class SimTimeline {
  public:
    /// Makes source the clock (real seconds since start); without one the time is 0.
    void SetTimeSource(std::function<double()> source) { source_ = std::move(source); }
    /// Real seconds since start.
    double Now() const { return source_ ? source_() : 0; }
    /// Runs action from the first Pump at or after seconds from now.
    void Post(double seconds, std::function<void()> action);
    /// The same, but only while owner is still alive when the moment comes.
    void Post(double seconds, std::function<void()> action, std::weak_ptr<void> owner);
    /// Runs every action whose moment has come (main thread); an action posted while this
    /// runs waits for the next Pump.
    void Pump();
    /// Number of actions waiting.
    std::size_t pending() const { return queue_.size(); }

  private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::function<void()> action;
        std::weak_ptr<void> owner;
        bool owned;
    };
    std::function<double()> source_;
    std::vector<Entry> queue_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace platform::sim
