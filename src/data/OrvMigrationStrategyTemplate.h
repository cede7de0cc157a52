// The base of every migration strategy: the fixed order in which a migration is prepared,
// performed and completed, with the ways out when a step cancels (MigrationException) or is
// not written yet (NotImplementedException). A strategy fills in its three steps and names its
// version pair; the rest has defaults.
#pragma once

#include "data/MigrationTypes.h"

class OrvMigrationStrategyTemplate : public OrvIMigrationStrategyAware {
  public:
    /// Prepare, perform, complete. A cancel while preparing logs its text and cancels; a step
    /// not written yet while preparing logs "Not Yet Implement " + its text and goes on; a
    /// cancel while performing logs, cancels and reports OnMigrationFailed. Any other
    /// exception reaches the caller.
    virtual void ApplyMigrationTemplate();
    void PrepareMigration() override = 0;
    void PerformMigration() override = 0;
    void OnMigrationCompleted() override = 0;
    /// 0 unless the strategy names its target.
    int targetVersion() const override { return 0; }
    /// 0 unless the strategy names its starting version.
    int installedVersion() const override { return 0; }
    /// Nothing to undo by default; 0.
    int CancelMigration() override { return 0; }
    /// Nothing by default.
    void OnMigrationFailed(OrvMigrationError) override {}
    /// Whether the strategy serves versionNumber; false by default.
    virtual bool IsMigrationApplyToVersion(int versionNumber);
    /// Whether players who migrate get a reward; false by default.
    virtual bool ShouldProvideIncentive() { return false; }
    /// A step of the base a strategy may call; it does nothing.
    void PerformMigrationFromParent() {}
};
