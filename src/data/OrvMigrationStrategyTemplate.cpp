/*
 * Runs the steps of one strategy and turns a cancel into a clean-up call instead of an exception
 * for the caller.
 */
#include "data/OrvMigrationStrategyTemplate.h"

#include "platform/log.h"

void OrvMigrationStrategyTemplate::ApplyMigrationTemplate() {
    try {
        PrepareMigration();
    } catch (const MigrationException& cancel) {
        platform::Log::Debug(cancel.what());
        CancelMigration();
        // Leaves before performing; OnMigrationFailed is not called for a cancel at this stage.
        return;
    } catch (const NotImplementedException& missing) {
        platform::Log::Debug(std::string("Not Yet Implement ") + missing.what());
    }
    try {
        PerformMigration();
    } catch (const MigrationException& cancel) {
        platform::Log::Debug(cancel.what());
        CancelMigration();
        // CancelMigration has already run when the strategy hears of the failure.
        OnMigrationFailed(OrvMigrationError());
        return;
    }
    OnMigrationCompleted();
}

bool OrvMigrationStrategyTemplate::IsMigrationApplyToVersion(int) {
    return false;
}
