// Firebase simulated on the desktop. The dependency check runs its completion on a worker
// thread, as the SDK's task does; the worker waits until checkSeconds have passed on the
// timeline's clock, and the Pump that reaches that moment lets it finish and waits for it, so
// the flag it writes is set at the same frame in every headless run. Events are appended to
// analytics/firebase.jsonl in the data folder. The browser build has no threads: there the
// completion runs in that same Pump, on the main thread, at the same frame.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/analytics.h"
#include "platform/sim/JsonLinesLog.h"
#include "platform/sim/SimConfig.h"
#include "platform/sim/SimTimeline.h"

namespace platform::sim {

class SimFirebase : public FirebasePlatform {
  public:
    /// A Firebase configured by config, writing its events under dataDir, timed by timeline.
    SimFirebase(FirebaseSimConfig config, const std::string& dataDir, SimTimeline& timeline);
    /// Lets a worker that is still waiting end without completing, and waits for it.
    ~SimFirebase() override;
    SimFirebase(const SimFirebase&) = delete;
    SimFirebase& operator=(const SimFirebase&) = delete;

    void CheckAndFixDependenciesAsync(
        std::function<void(const FirebaseDependencyStatus&)> onComplete) override;
    bool ObtainDefaultInstance() override;
    void LogEvent(const std::string& name) override { events_.Append(name); }

    /// The events file.
    const std::string& eventsPath() const { return events_.path(); }

  private:
    // One dependency check's worker thread and the gate it waits at.
    struct Worker {
        std::thread thread;
        std::mutex mutex;
        std::condition_variable gate;
        bool released = false;
        bool complete = false;
        std::function<void()> completeInline;  // the browser's: no worker thread
    };
    static void Release(Worker& worker, bool complete);

    FirebaseSimConfig config_;
    SimTimeline& timeline_;
    JsonLinesLog events_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace platform::sim
