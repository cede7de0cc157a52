// Knows which version of the game last ran on this device and moves the player from there to
// the running version. The installed version lives in the version file (the 54-byte record of
// VersionRecord, in the data folder); at start PerformMigrationIfNecessary compares it with
// the running version, applies the strategy registered for that pair if there is one, and
// records the running version. A file that cannot be read counts as no version, so the start
// always goes on; the file is replaced whole, so a crash never leaves half a record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/MigrationTypes.h"
#include "data/OrvMigrationStrategyProvider.h"
#include "engine/core/Event.h"

class OrvVersionManager {
  public:
    /// Raised as a run begins.
    static inline engine::Event<> OnStartMigration;
    /// Raised as a run ends, with whether a strategy was applied.
    static inline engine::Event<bool> OnCompletedMigration;

    /// The version file is the data folder's "/version.txt"; a fresh provider, configuration
    /// and list of version sources.
    void Initialize();
    /// The same with the version file at path.
    void InitializeWithFilePath(const std::string& path);

    /// The check at start; true when a strategy was applied.
    bool PerformMigrationIfNecessary();

    /// The version in the version file; -1 when there is none or it cannot be read.
    int GetInstalledVersion() const;
    /// The version this build runs as.
    int GetRunningVersion() const { return _versionManagerConfiguration.CURRENT_VERSION; }
    /// Changes the version this build runs as.
    void SetRunningVersion(int version) { _versionManagerConfiguration.CURRENT_VERSION = version; }
    /// Writes the version file with version; false (and a log line) when it cannot be written.
    bool CreateOrUpdateVersionNumber(int version);
    /// Deletes the version file if it exists.
    void ResetVersion();
    /// Whether version is the one in the version file.
    bool IsInstalledVersionMatchRunningVersion(int version) const;
    /// Whether a strategy leads from version to the running version.
    bool ShouldImplementMigration(int version) const;
    /// The strategy from installedVersion to the running version, or null.
    MigrationStrategyPtr FindMigrationStrategies(int installedVersion) const;
    /// Whether the running version is supported; always false.
    bool IsCurrentVersionSupported() const { return false; }

    /// Registers a strategy (forwarded to the provider).
    void AddMigrationStrategy(MigrationStrategyPtr strategy);
    /// Unregisters a strategy (forwarded to the provider).
    void RemoveMigrationStrategy(const MigrationStrategyPtr& strategy);
    /// The provider's strategies, in registration order.
    const std::vector<MigrationStrategyPtr>& GetStrategies() const;

    /// Adds a version source (not owned: it must outlive its registration) unless present.
    void AddCustomVersionManager(OrvICustomVersionManagerBehaviour* source);
    /// Removes a version source when present.
    void RemoveCustomVersionManager(OrvICustomVersionManagerBehaviour* source);
    /// The version sources, asked in this order.
    const std::vector<OrvICustomVersionManagerBehaviour*>& GetCustomVersionManagerBehaviour()
        const {
        return _listCustomVersionManager;
    }

    /// Sets the listener told of a verified install (not owned; null for none).
    void SetVersionManagerEventAware(OrvIVersionManagerEventAware* listener) {
        _eventDelegate = listener;
    }
    /// The same as SetVersionManagerEventAware.
    void SetEventDelegate(OrvIVersionManagerEventAware* listener) { _eventDelegate = listener; }
    /// The listener, or null.
    OrvIVersionManagerEventAware* GetVersionManagerEventAware() const { return _eventDelegate; }
    /// Replaces the provider (null: a fresh empty one).
    void SetMigrationStrategyProvider(std::shared_ptr<OrvMigrationStrategyProvider> provider);
    /// The provider.
    const std::shared_ptr<OrvMigrationStrategyProvider>& GetMigrationStrategyProvider() const {
        return _migrationStrategyProvider;
    }
    /// Replaces the configuration.
    void SetVersionManagerConfiguration(const OrvVersionManagerConfiguration& configuration) {
        _versionManagerConfiguration = configuration;
    }
    /// The configuration.
    const OrvVersionManagerConfiguration& GetVersionManagerConfiguration() const {
        return _versionManagerConfiguration;
    }
    /// The strategy the last run applied, or null.
    const MigrationStrategyPtr& appliedStrategy() const { return _strategies; }
    /// The version file.
    const std::string& filePath() const { return _filePathWithName; }

  private:
    int AskCustomVersionSources() const;

    std::string _filePathWithName;
    std::shared_ptr<OrvMigrationStrategyProvider> _migrationStrategyProvider =
        std::make_shared<OrvMigrationStrategyProvider>();
    OrvVersionManagerConfiguration _versionManagerConfiguration;
    MigrationStrategyPtr _strategies;
    OrvIVersionManagerEventAware* _eventDelegate = nullptr;
    std::vector<OrvICustomVersionManagerBehaviour*> _listCustomVersionManager;
};
