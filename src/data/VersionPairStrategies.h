// The migrations between the game's releases, one class per pair of versions (installed ->
// target). None of them has data to move yet: performing writes "perform migration" to the
// debug log, completing writes "Migration from A to B completed".
#pragma once

#include "data/OrvMigrationStrategyTemplate.h"

/// Log lines of the version-pair strategies.
namespace version_pair_log {
void PerformMigration();
void MigrationCompleted(int installedVersion, int targetVersion);
}  // namespace version_pair_log

template <int INSTALLED, int TARGET>
class VersionPairStrategy : public OrvMigrationStrategyTemplate {
  public:
    int installedVersion() const override { return INSTALLED; }
    int targetVersion() const override { return TARGET; }
    void PrepareMigration() override {}
    void PerformMigration() override { version_pair_log::PerformMigration(); }
    void OnMigrationCompleted() override {
        version_pair_log::MigrationCompleted(INSTALLED, TARGET);
    }
};

using MigrationStrategy100To101 = VersionPairStrategy<100, 101>;
using MigrationStrategy100To102 = VersionPairStrategy<100, 102>;
using MigrationStrategy100To103 = VersionPairStrategy<100, 103>;
using MigrationStrategy101To102 = VersionPairStrategy<101, 102>;
using MigrationStrategy101To103 = VersionPairStrategy<101, 103>;
using MigrationStrategy102To103 = VersionPairStrategy<102, 103>;
