/*
 * Keeps the logging behind the VersionPairStrategy template in ordinary functions, so the header
 * that defines the template does not include platform/log.h.
 */
#include "data/VersionPairStrategies.h"

#include <string>

#include "platform/log.h"

namespace version_pair_log {

void PerformMigration() {
    platform::Log::Debug("perform migration");
}

void MigrationCompleted(int installedVersion, int targetVersion) {
    platform::Log::Debug("Migration from " + std::to_string(installedVersion) + " to " +
                         std::to_string(targetVersion) + " completed");
}

}  // namespace version_pair_log
