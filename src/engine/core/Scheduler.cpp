/*
 * Runs coroutines and delayed calls against the engine's clock. Start runs a routine to its first
 * wait, whose co_await records the end condition through BeginWait or directly in the WaitState;
 * RunDue, RunAfterStep and RunEndOfFrame later resume the waits that belong to them. Stopping
 * marks an entry and frees its coroutine frame once it is not executing, and Compact then drops
 * the emptied entries.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "platform/log.h"

namespace engine {

// Returning normally sends the coroutine to its final suspend point, so Resume sees it as done and
// releases it.
void Routine::promise_type::unhandled_exception() {
    platform::Log::Debug("Routine: an exception escaped a routine; the routine ends");
}

namespace {

// Whole physics steps of a wait: at least one, and a wait of 0.1 s is 5 steps of 0.02 s even
// though 0.02 has no exact binary form.
long StepsOf(double seconds, float step) {
    if (step <= 0) return 1;
    // In floating point 0.1 / 0.02f comes out just above 5, which ceil alone would make 6;
    // subtracting 1e-4 keeps it at 5. A wait of 0 rounds to 0 and is raised to 1 below.
    const double steps = std::ceil(seconds / static_cast<double>(step) - 1e-4);
    return std::max(1L, static_cast<long>(steps));
}

}  // namespace

namespace detail {
void BeginWait(WaitState& wait, WaitState::Kind kind, double amount) {
    Engine::Current().scheduler().BeginWait(wait, kind, amount);
}
}  // namespace detail

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::BeginWait(WaitState& wait, WaitState::Kind kind, double amount) const {
    wait.kind = kind;
    wait.frame = time_.frameCount;
    switch (kind) {
        case WaitState::Kind::GameTime:
            wait.until = time_.time + amount;
            break;
        case WaitState::Kind::RealTime:
            wait.until = time_.realtimeSinceStartup + amount;
            break;
        case WaitState::Kind::FixedStep:
            // With 10 steps counted and a 5-step wait this stores 15, and RunAfterStep resumes the
            // routine once the count reaches 15.
            wait.step = time_.fixedSteps + StepsOf(amount, time_.fixedDeltaTime);
            break;
        default:
            wait.until = 0;
            break;
    }
}

bool Scheduler::IsDue(const WaitState& w) const {
    switch (w.kind) {
        // Resume clears the wait beforehand, so a routine that suspends without recording one is
        // due on the next RunDue.
        case WaitState::Kind::None:
            return true;
        case WaitState::Kind::NextFrame:
            return time_.frameCount > w.frame;
        case WaitState::Kind::GameTime:
            return time_.time + kTimeSlack >= w.until;
        case WaitState::Kind::RealTime:
            return time_.realtimeSinceStartup + kTimeSlack >= w.until;
        // Not due in the frame's pass: RunEndOfFrame and RunAfterStep check these kinds
        // themselves.
        case WaitState::Kind::EndOfFrame:
        case WaitState::Kind::FixedStep:
            return false;
        case WaitState::Kind::Condition:
            return !w.condition || w.condition();
    }
    return true;
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>(Entry{nextId_++, owner, Weak<Component>(owner), h});
    // The pointer stays valid if the routine starts others and the vector grows, since entries are
    // held by unique_ptr.
    Entry* e = entry.get();
    entries_.push_back(std::move(entry));
    Resume(*e);
    // A routine that finished or was stopped before its first wait has nothing left to stop, so
    // the caller gets an empty handle.
    return e->stopped ? RoutineHandle{} : RoutineHandle{e->id};
}

void Scheduler::Resume(Entry& e) {
    e.running = true;
    ++running_;
    e.handle.promise().wait = {};
    e.handle.resume();
    --running_;
    e.running = false;
    // A stop requested from inside the routine only set the flag; its frame can be destroyed now
    // that it is suspended again.
    if (e.handle.done() || e.stopped) Release(e);
}

void Scheduler::Release(Entry& e) {
    e.stopped = true;
    // Destroying a coroutine that is still executing is undefined behaviour, so a running one
    // keeps its handle until Resume returns here.
    if (e.handle && !e.running) {
        e.handle.destroy();
        e.handle = {};
    }
}

Scheduler::Entry* Scheduler::FindEntry(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id && !e->stopped) return e.get();
    return nullptr;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (Entry* e = FindEntry(handle.id)) Release(*e);
}

// Leaves the owner's delayed calls pending; StopAll cancels those too.
void Scheduler::StopRoutines(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->stopped) Release(*e);
}

void Scheduler::StopAll(const Component* owner) {
    StopRoutines(owner);
    // Cancelling sets a shared flag instead of erasing, so it also reaches the copies RunDue is
    // working through.
    for (auto& c : calls_)
        if (c.owner == owner) *c.cancelled = true;
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return handle && FindEntry(handle.id);
}

size_t Scheduler::RoutineCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

void Scheduler::Invoke(Component* owner, std::string key, std::function<void()> fn, float seconds) {
    // The frame number keeps even a zero-second call from running in the frame that made it.
    calls_.push_back(Call{owner, Weak<Component>(owner), std::move(key), std::move(fn),
                          time_.time + seconds, time_.frameCount, nextCallOrder_++,
                          std::make_shared<bool>(false)});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& key) {
    // An empty key cancels every pending call of the owner.
    for (auto& c : calls_)
        if (c.owner == owner && (key.empty() || c.key == key)) *c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& key) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !*c.cancelled && c.owner == owner && c.key == key;
    });
}

void Scheduler::RunDue() {
    // Routines started while this pass runs have already run to their first wait; they are
    // looked at from the next frame on.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running) continue;
        if (!e.ownerHandle) {
            Release(e);
            continue;
        }
        if (IsDue(e.handle.promise().wait)) Resume(*entries_[i]);
    }
    // Delayed calls run in the order they fall due, then the order they were made.
    std::vector<Call> due;
    // Due calls are copied out because a callback may call Invoke and grow calls_ during the pass.
    for (auto& c : calls_)
        if (!*c.cancelled && time_.time + kTimeSlack >= c.due && time_.frameCount > c.frame)
            due.push_back(c);
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& c : due) {
        // An earlier call in this pass may have cancelled this one or destroyed its owner.
        if (*c.cancelled || !c.ownerHandle) continue;
        *c.cancelled = true;  // it no longer counts as pending while it runs
        c.fn();
    }
    std::erase_if(calls_, [](const Call& c) { return *c.cancelled; });
    Compact();
}

void Scheduler::RunEndOfFrame() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running) continue;
        // Each entry is visited once per pass, so a routine that waits for the end of frame again
        // resumes in the next pass.
        if (e.handle.promise().wait.kind == WaitState::Kind::EndOfFrame && e.ownerHandle) Resume(e);
    }
    Compact();
}

void Scheduler::RunAfterStep() {
    // As in the frame's pass, routines started by this one wait for a later step.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running) continue;
        const WaitState& w = e.handle.promise().wait;
        if (w.kind != WaitState::Kind::FixedStep || w.step > time_.fixedSteps) continue;
        if (!e.ownerHandle) {
            Release(e);
            continue;
        }
        Resume(e);
    }
    Compact();
}

void Scheduler::Compact() {
    // While a routine executes, callers further up the stack may still hold references to entries,
    // so removal is left to a later pass.
    if (running_ > 0) return;
    std::erase_if(entries_,
                  [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->handle; });
}

// Destroys the frames explicitly, since a coroutine handle does not free its frame by itself;
// pending calls are dropped without running.
void Scheduler::Clear() {
    for (auto& e : entries_) {
        e->running = false;
        Release(*e);
    }
    entries_.clear();
    calls_.clear();
}

}  // namespace engine
