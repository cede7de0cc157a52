// The two analytics services as the game asks them. Firebase: check (and where possible fix)
// its dependencies, an asynchronous task that completes on a worker thread of the SDK with a
// dependency status; obtain the default app instance; log an event by name. Flurry: log an
// event by name. Neither reports failure to the caller. The desktop has no analytics SDKs: the
// simulated services (platform/sim/SimFirebase.h, SimFlurry.h) write the events to files.
#pragma once

#include <functional>
#include <string>

namespace platform {

/// The outcome of Firebase's dependency check, by its status name.
struct FirebaseDependencyStatus {
    /// The only status name that means available.
    static constexpr const char* kAvailable = "Available";
    std::string name = kAvailable;  ///< "Available", "UnavailableMissing", ...

    /// True when the dependencies are available.
    bool available() const { return name == kAvailable; }
};

class FirebasePlatform {
  public:
    virtual ~FirebasePlatform() = default;
    /// Starts the dependency check; onComplete runs once, on a worker thread, with the status.
    virtual void CheckAndFixDependenciesAsync(
        std::function<void(const FirebaseDependencyStatus&)> onComplete) = 0;
    /// Obtains the default app instance; false when there is none. Safe on the worker thread.
    virtual bool ObtainDefaultInstance() = 0;
    /// Logs one event by name (main thread).
    virtual void LogEvent(const std::string& name) = 0;
};

class FlurryPlatform {
  public:
    virtual ~FlurryPlatform() = default;
    /// Logs one event by name (main thread).
    virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace platform
