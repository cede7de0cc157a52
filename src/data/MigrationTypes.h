// The small types of the version framework: what a migration strategy offers, how one
// cancels, the error a failed one reports, who hears of a verified install, other sources of
// an installed version, and the configuration with the version this build runs as.
#pragma once

#include <stdexcept>
#include <string>

/// Thrown by a strategy to cancel its migration; its text is "CancelMigration".
class MigrationException : public std::runtime_error {
  public:
    MigrationException() : std::runtime_error("CancelMigration") {}
};

/// Thrown by a strategy step that has not been written yet; preparing goes on without it.
class NotImplementedException : public std::logic_error {
  public:
    NotImplementedException() : std::logic_error("The method or operation is not implemented.") {}
    explicit NotImplementedException(const std::string& what) : std::logic_error(what) {}
};

/// What a strategy is told when its migration failed.
class OrvMigrationError {
  public:
    /// The error's text, " Migration Error! ".
    std::string Message() const { return " Migration Error! "; }
};

/// A migration from one installed version to the running one.
class OrvIMigrationStrategyAware {
  public:
    virtual ~OrvIMigrationStrategyAware() = default;
    /// Readies the migration; may throw MigrationException to cancel it.
    virtual void PrepareMigration() = 0;
    /// Moves the player's data; may throw MigrationException to cancel it.
    virtual void PerformMigration() = 0;
    /// Undoes what a cancelled migration began; the result is the strategy's own code.
    virtual int CancelMigration() = 0;
    /// The migration went through.
    virtual void OnMigrationCompleted() = 0;
    /// The migration was cancelled while it performed.
    virtual void OnMigrationFailed(OrvMigrationError error) = 0;
    /// The version the migration leads to.
    virtual int targetVersion() const = 0;
    /// The version the migration starts from.
    virtual int installedVersion() const = 0;
};

/// Hears that the installed version is the running one.
class OrvIVersionManagerEventAware {
  public:
    virtual ~OrvIVersionManagerEventAware() = default;
    /// The version file names the running version.
    virtual void DidInstallVerified() = 0;
};

/// A further source of the installed version, asked when the version file is missing.
class OrvICustomVersionManagerBehaviour {
  public:
    virtual ~OrvICustomVersionManagerBehaviour() = default;
    /// The installed version, or -1 when this source does not know it.
    virtual int GetInstalledVersion() = 0;
};

/// A place for version sources a build may add; this build adds none.
class OrvVersionManagerBehaviourProvider {};

/// The version this build runs as.
struct OrvVersionManagerConfiguration {
    /// The running version: release 1.0.3.
    int CURRENT_VERSION = 103;
};
