// A handle on one running tween, returned by the Tween module's calls so the options can be
// chained: Tween::Of(engine)->ScaleTo(button, {1.3f, 1.3f, 1.3f}, 0.1f).SetEase(Ease::QuadOut)
// .SetIgnoreTimeScale(true).SetOnComplete(next). Calls on a finished or cancelled tween do nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Easing.h"

namespace engine {

class Tween;

class TweenHandle {
  public:
    TweenHandle() = default;
    /// A handle on tween id of owner.
    TweenHandle(Tween* owner, uint64_t id) : owner_(owner), id_(id) {}

    /// Uses a named easing curve (Linear by default).
    TweenHandle& SetEase(Ease ease);
    /// Uses a curve of one's own: progress 0..1 in, eased fraction out (0 at 0, 1 at 1).
    TweenHandle& SetEase(std::function<float(float)> curve);
    /// Waits seconds (of the tween's clock) before starting; the start value is taken then.
    TweenHandle& SetDelay(float seconds);
    /// True: runs on real time, also while the time scale is 0. False (default): game time.
    TweenHandle& SetIgnoreTimeScale(bool ignore);
    /// Called once when the tween reaches its end (not when it is cancelled).
    TweenHandle& SetOnComplete(std::function<void()> onComplete);
    /// Stops the tween where it is, without its completion call.
    void Cancel();
    /// True while the tween waits or runs.
    bool IsAlive() const;
    /// The tween's number (0 for an empty handle).
    uint64_t id() const { return id_; }

  private:
    Tween* owner_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace engine
