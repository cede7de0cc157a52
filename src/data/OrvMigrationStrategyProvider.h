// The registered migration strategies, in registration order; the first strategy registered
// for a version pair is the one that runs.
#pragma once

#include <memory>
#include <vector>

#include "data/OrvMigrationStrategyTemplate.h"

/// A registered strategy (shared by whoever registered it and the provider).
using MigrationStrategyPtr = std::shared_ptr<OrvMigrationStrategyTemplate>;

class OrvMigrationStrategyProvider {
  public:
    /// The first strategy from installedVersion to runningVersion, or null.
    MigrationStrategyPtr GetMigrationStrategyWithVersion(int installedVersion,
                                                         int runningVersion) const;
    /// Whether a strategy from installedVersion to runningVersion is registered.
    bool ShouldImplementMigration(int installedVersion, int runningVersion) const;
    /// Appends strategy unless it is registered already (or null).
    void AddMigrationStrategy(MigrationStrategyPtr strategy);
    /// Removes strategy when it is registered.
    void RemoveMigrationStrategy(const MigrationStrategyPtr& strategy);
    /// Every registered strategy, in registration order.
    const std::vector<MigrationStrategyPtr>& GetAllMigrationStrategies() const {
        return _listMigrationStrategy;
    }

  private:
    std::vector<MigrationStrategyPtr> _listMigrationStrategy;
};
