/*
 * Keeps shared pointers to strategies in one vector and searches it from the front for an exact
 * version pair. The lookup and the yes-or-no check share that one search, so they cannot disagree.
 */
#include "data/OrvMigrationStrategyProvider.h"

#include <algorithm>

MigrationStrategyPtr OrvMigrationStrategyProvider::GetMigrationStrategyWithVersion(
    int installedVersion, int runningVersion) const {
    for (const auto& strategy : _listMigrationStrategy) {
        if (strategy->targetVersion() == runningVersion &&
            strategy->installedVersion() == installedVersion)
            return strategy;
    }
    return nullptr;
}

bool OrvMigrationStrategyProvider::ShouldImplementMigration(int installedVersion,
                                                            int runningVersion) const {
    return GetMigrationStrategyWithVersion(installedVersion, runningVersion) != nullptr;
}

void OrvMigrationStrategyProvider::AddMigrationStrategy(MigrationStrategyPtr strategy) {
    if (!strategy) return;
    // Identity decides here, not the version pair: two objects for 3 to 5 are both kept, and the
    // later one is found only after the earlier is removed.
    if (std::find(_listMigrationStrategy.begin(), _listMigrationStrategy.end(), strategy) !=
        _listMigrationStrategy.end())
        return;
    _listMigrationStrategy.push_back(std::move(strategy));
}

void OrvMigrationStrategyProvider::RemoveMigrationStrategy(const MigrationStrategyPtr& strategy) {
    auto it = std::find(_listMigrationStrategy.begin(), _listMigrationStrategy.end(), strategy);
    if (it != _listMigrationStrategy.end()) _listMigrationStrategy.erase(it);
}
