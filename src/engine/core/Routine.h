// Timed step-wise routines as C++20 coroutines. A routine runs at once up to its first wait;
// the engine resumes it on the first frame at or after the end of that wait. Waits:
//   co_await NextFrame{};                  the next frame
//   co_await WaitForSeconds{s};            s seconds of game time (frozen at time scale 0)
//   co_await WaitForSecondsRealtime{s};    s seconds of real time
//   co_await WaitUntilRealtime{t};         until real time since start reaches t
//   co_await WaitForEndOfFrame{};          the end of this frame, after rendering
//   co_await WaitUntil{[]{ return ...; }}; the first frame on which the condition holds
//   co_await WaitForFixedUpdate{};         the end of the physics step under way, or else the next
//   co_await WaitForFixedSeconds{s};       s seconds of game time counted in physics steps
// The two physics-step waits resume right after a step (its contacts delivered), not in the
// frame: what they time lands on the same physics step at every frame rate.
// Routines belong to a component and stop when it is destroyed or its object deactivated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended routine waits for.
struct WaitState {
    enum class Kind { None, NextFrame, GameTime, RealTime, EndOfFrame, Condition, FixedStep };
    Kind kind = Kind::None;
    double until = 0;                 ///< game or real seconds since start, by kind
    long frame = 0;                   ///< frame on which the wait began (NextFrame)
    long step = 0;                    ///< physics step after which it ends (FixedStep)
    std::function<bool()> condition;  ///< Condition waits
};

/// The coroutine type of a routine body: `Routine Blink() { ... co_await ...; }`.
class Routine {
  public:
    struct promise_type {
        WaitState wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Gives the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Identifies a started routine so it can be stopped; an empty handle names nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
/// Fills in the wait of the suspending routine; defined by the scheduler.
void BeginWait(WaitState& wait, WaitState::Kind kind, double amount);

template <WaitState::Kind K>
struct TimedWait {
    double amount = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { BeginWait(h.promise().wait, K, amount); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits for the next frame.
struct NextFrame : detail::TimedWait<WaitState::Kind::NextFrame> {};
/// Waits for the end of the current frame (after rendering).
struct WaitForEndOfFrame : detail::TimedWait<WaitState::Kind::EndOfFrame> {};

/// Waits seconds of game time; frozen while the time scale is 0.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise().wait, WaitState::Kind::GameTime, seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits for the end of the physics step under way (from a FixedUpdate), else of the next one.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise().wait, WaitState::Kind::FixedStep, 0);
    }
    void await_resume() const noexcept {}
};

/// Waits seconds of game time counted in whole physics steps (0.17 s is 9 steps of 0.02 s):
/// it ends right after the first step at or past its end, whatever the frame rate.
struct WaitForFixedSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise().wait, WaitState::Kind::FixedStep, seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise().wait, WaitState::Kind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits until the real time since start reaches moment (seconds).
struct WaitUntilRealtime {
    double moment;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& w = h.promise().wait;
        w.kind = WaitState::Kind::RealTime;
        w.until = moment;
    }
    void await_resume() const noexcept {}
};

/// Waits for the first frame (this one included) on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        auto& w = h.promise().wait;
        w.kind = WaitState::Kind::Condition;
        w.condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
