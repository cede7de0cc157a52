// The two clocks a run can use: the real clock of the windowed game, which paces frames to
// the target frame rate (in the browser the animation frames pace them instead), and the
// simulated clock of headless runs, where every frame lasts exactly 1/fps seconds so the same
// script always gives the same result.
#pragma once

#include <chrono>

namespace engine {

/// Source of real time for the engine's frames.
class Clock {
  public:
    virtual ~Clock() = default;
    /// Waits as needed for the next frame and returns real seconds since the clock started.
    virtual double NextFrame(int targetFrameRate) = 0;
    /// Real seconds since the clock started, without advancing.
    virtual double Now() const = 0;
};

/// Wall-clock time, pacing frames to the target frame rate.
class RealClock final : public Clock {
  public:
    RealClock();
    double NextFrame(int targetFrameRate) override;
    double Now() const override;

  private:
    std::chrono::steady_clock::time_point start_;
    double lastFrame_ = 0;
};

/// Time that advances exactly 1/fps per frame and never waits.
class SimulatedClock final : public Clock {
  public:
    /// fps: frames per simulated second (60 by default).
    explicit SimulatedClock(int fps = 60) : step_(1.0 / fps) {}
    double NextFrame(int targetFrameRate) override;
    double Now() const override { return now_; }
    /// Seconds of one frame.
    double Step() const { return step_; }

  private:
    double step_;
    double now_ = 0;
    long frames_ = 0;
};

}  // namespace engine
