/*
 * Parks a worker for each dependency check until Release opens its gate, called by the action
 * posted on the timeline or by the destructor. The released flag, guarded by the worker's mutex,
 * lets the first release decide whether the completion runs. Workers stay in workers_ until
 * destruction, so the raw pointers held by threads and posted actions stay valid.
 */
#include "platform/sim/SimFirebase.h"

namespace platform::sim {

SimFirebase::SimFirebase(FirebaseSimConfig config, const std::string& dataDir,
                         SimTimeline& timeline)
    : config_(std::move(config)),
      timeline_(timeline),
      events_(dataDir + "/analytics/firebase.jsonl", timeline) {}

SimFirebase::~SimFirebase() {
    for (auto& worker : workers_) Release(*worker, /*complete*/ false);
}

void SimFirebase::Release(Worker& worker, bool complete) {
    {
        // The lock must end before the join: the worker needs this mutex to leave its wait, so
        // joining under it would deadlock.
        std::lock_guard lock(worker.mutex);
        if (worker.released) return;
        worker.released = true;
        worker.complete = complete;
    }
    worker.gate.notify_one();
    if (worker.thread.joinable()) worker.thread.join();
    if (complete && worker.completeInline) worker.completeInline();
}

void SimFirebase::CheckAndFixDependenciesAsync(
    std::function<void(const FirebaseDependencyStatus&)> onComplete) {
    auto worker = std::make_unique<Worker>();
    Worker* raw = worker.get();
    const FirebaseDependencyStatus status{config_.dependencyStatus};
#ifdef __EMSCRIPTEN__
    raw->completeInline = [status, done = std::move(onComplete)] {
        if (done) done(status);
    };
#else
    raw->thread = std::thread([raw, status, done = std::move(onComplete)] {
        std::unique_lock lock(raw->mutex);
        // The predicate also catches a release made before the thread gets here, whose
        // notification would be lost.
        raw->gate.wait(lock, [raw] { return raw->released; });
        const bool complete = raw->complete;
        // Release is blocked in join while done runs, so done must not wait for the releasing
        // thread.
        lock.unlock();
        if (complete && done) done(status);
    });
#endif
    workers_.push_back(std::move(worker));
    timeline_.Post(
        config_.checkSeconds, [raw] { Release(*raw, /*complete*/ true); }, life_);
}

bool SimFirebase::ObtainDefaultInstance() {
    return FirebaseDependencyStatus{config_.dependencyStatus}.available();
}

}  // namespace platform::sim
