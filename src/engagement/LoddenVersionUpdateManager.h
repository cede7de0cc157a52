// The version check at start, as this release sets it up: the version file in the data
// folder, running version 103, and the migrations from each earlier release (100, 101, 102)
// to this one. The loading screen runs it once per start, synchronously, after the service
// locator and the player data store exist; whatever goes wrong inside stays inside, so the
// start always goes on.
#pragma once

#include <memory>

#include "base/VersionUpdate.h"
#include "data/OrvVersionManager.h"
#include "engine/core/Event.h"

class LoddenVersionUpdateManager : public VersionUpdate {
  public:
    /// Not raised in this version; kept for listeners of a later one.
    static inline engine::Event<bool> OnCompletedUpdateVersion;
    /// Not raised in this version; kept for listeners of a later one.
    static inline engine::Event<bool> OnCompletedMigrationWithIncentive;

    /// The version framework, set up by the constructor.
    OrvVersionManager vm;

    /// Initialises vm and registers 100 -> 103, 101 -> 103, 102 -> 103 in that order.
    LoddenVersionUpdateManager();

    /// The loading screen's step: a new manager that has run its check, for the service
    /// locator to keep.
    static std::unique_ptr<LoddenVersionUpdateManager> RunAtStart();

    /// Runs the check now; a failure inside it is logged and goes no further.
    void InitAndExecute() override;
    /// The version this build runs as.
    int GetRunningVersion() const { return vm.GetRunningVersion(); }
    /// The version in the version file, -1 for none.
    int GetInstalledVersion() const { return vm.GetInstalledVersion(); }
};
