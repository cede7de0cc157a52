// Runs the routines and delayed calls of one engine. Routines are resumed in the frame step
// after Update (end-of-frame waits after rendering); a wait ends on the first frame at or
// after its end. Physics-step waits are resumed after the physics step they end with. Stopping a
// routine from inside itself is safe: its frame is released once it next suspends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
struct TimeState;

class Scheduler {
  public:
    explicit Scheduler(const TimeState& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts a routine for owner and runs it to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    /// Stops one routine (nothing when it already ended).
    void Stop(RoutineHandle handle);
    /// Stops every routine of owner and cancels its delayed calls (owner destroyed).
    void StopAll(const Component* owner);
    /// Stops every routine of owner, keeping its delayed calls (owner deactivated).
    void StopRoutines(const Component* owner);
    /// True while the routine has not ended or been stopped.
    bool IsRunning(RoutineHandle handle) const;
    /// Number of live routines.
    size_t RoutineCount() const;

    /// Schedules fn after seconds of game time on behalf of owner under key.
    void Invoke(Component* owner, std::string key, std::function<void()> fn, float seconds);
    /// Cancels owner's calls under key, or all of owner's calls when key is empty.
    void CancelInvoke(const Component* owner, const std::string& key);
    /// True while owner has a pending call under key.
    bool IsInvoking(const Component* owner, const std::string& key) const;

    /// Resumes routines whose waits have ended and runs due delayed calls (frame step 4).
    void RunDue();
    /// Resumes routines waiting for the end of the frame (frame step 7).
    void RunEndOfFrame();
    /// Resumes routines whose physics-step waits end with the step just run (frame step 2).
    void RunAfterStep();
    /// Drops everything (engine shutdown).
    void Clear();

    /// Fills in a wait for the routine being suspended (called by the awaitables).
    void BeginWait(WaitState& wait, WaitState::Kind kind, double amount) const;

  private:
    struct Entry {
        uint64_t id;
        const Component* owner;
        Weak<Component> ownerHandle;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    struct Call {
        const Component* owner;
        Weak<Component> ownerHandle;
        std::string key;
        std::function<void()> fn;
        double due;
        long frame;  // a call never runs in the frame that scheduled it
        uint64_t order;
        std::shared_ptr<bool> cancelled;  // shared with a due batch, so a cancel reaches it
    };

    bool IsDue(const WaitState& w) const;
    void Resume(Entry& e);
    void Release(Entry& e);
    void Compact();
    Entry* FindEntry(uint64_t id) const;

    const TimeState& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Call> calls_;
    uint64_t nextId_ = 1;
    uint64_t nextCallOrder_ = 1;
    int running_ = 0;
};

}  // namespace engine
