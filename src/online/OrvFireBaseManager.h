// The single entry point of analytics: LogScreen reports one event by name to Flurry always and
// to Firebase once Firebase has reported its dependencies available (events are not queued
// for Firebase; a failed check leaves it off for the run). The locator places it on a child
// object named "FirebaseManager".
//
// The dependency check completes on a worker thread. The completion only writes the outcome,
// an atomic the main thread reads, so the hand-over is free of data races without a lock; the
// failure line goes to the debug log from the main thread, on the frame after the check failed,
// because the log is not made to be written from two threads.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "base/Analytics.h"
#include "engine/core/Component.h"
#include "platform/analytics.h"

class OrvFireBaseManager : public engine::Component, public Analytics {
  public:
    /// Firebase (set by the locator's maker before the component starts).
    std::shared_ptr<platform::FirebasePlatform> firebase;

    /// True once Firebase reported its dependencies available.
    bool isAvaiableAndAreadlyInit() const;

    /// Starts Firebase's dependency check.
    void Start() override;
    /// Writes the failure line once the check has failed.
    void Update() override;
    /// Reports one event: the debug line "LogScreen: " + log, Firebase when available, Flurry.
    void LogScreen(const std::string& log) override;

  private:
    enum Outcome { kPending, kAvailable, kFailed };
    // Shared with the worker thread's completion, so that it never reaches this component.
    struct CheckState {
        std::atomic<int> outcome{kPending};
        std::string failedStatus;  // written before outcome turns kFailed, read after
    };
    std::shared_ptr<CheckState> state_ = std::make_shared<CheckState>();
    bool failureReported_ = false;
};
