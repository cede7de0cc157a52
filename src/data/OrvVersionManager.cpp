/*
 * Decides at start whether the player's data must be migrated, by comparing the version file with
 * the configured running version. PerformMigrationIfNecessary drives the run: it reads the file,
 * falls back to the custom sources, looks up a strategy in the provider, applies it and then
 * writes the running version. The file is read anew on each query rather than cached, so a write
 * or reset shows at once. Strategies and sources must be registered after initialisation, which
 * starts both lists afresh.
 */
#include "data/OrvVersionManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "data/VersionRecord.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {

using platform::Log;

constexpr const char* kPrefix = "OrvVersionManager: ";

// A version record is 54 bytes; a few kilobytes still reads far enough to say what is wrong.
constexpr size_t kMaxVersionFileBytes = 4096;

}  // namespace

void OrvVersionManager::Initialize() {
    InitializeWithFilePath(platform::Services::Current().dataDir() + "/version.txt");
}

// The event listener and the last applied strategy survive this call, but a running version set
// earlier is lost with the old configuration.
void OrvVersionManager::InitializeWithFilePath(const std::string& path) {
    _filePathWithName = path;
    _migrationStrategyProvider = std::make_shared<OrvMigrationStrategyProvider>();
    _versionManagerConfiguration = OrvVersionManagerConfiguration{};
    _listCustomVersionManager.clear();
}

// With 5 running, a file saying 3 and a strategy for 3 to 5, the strategy runs and the file
// becomes 5, so the next start takes the verified branch. With no file and a source answering 3,
// the same strategy runs.
bool OrvVersionManager::PerformMigrationIfNecessary() {
    OnStartMigration.Invoke();
    int version = GetInstalledVersion();
    if (version == -1) {
        if (!_listCustomVersionManager.empty()) {
            version = AskCustomVersionSources();
        } else {
            Log::Debug(
                "Can't find any version file or Custom version available\n"
                "This player supposed to be new player");
        }
    }
    const int running = GetRunningVersion();
    bool applied = false;
    // Only the file counts here: a version found through a custom source still gets migrated
    // and recorded.
    if (running == GetInstalledVersion()) {
        Log::Debug("Version Installed is the same");
        if (_eventDelegate) _eventDelegate->DidInstallVerified();
    } else if (MigrationStrategyPtr strategy = FindMigrationStrategies(version)) {
        _strategies = strategy;
        // Runs before the version is written: an exception leaving it skips both the write and the
        // completion event, so the file keeps the old version and the next start looks for the
        // same pair again.
        strategy->ApplyMigrationTemplate();
        Log::Debug("Apply Existed strategy and update version file to running version");
        CreateOrUpdateVersionNumber(running);
        applied = true;
    } else {
        // Reached also by a known version without a strategy: 2 in the file and 5 running records
        // 5, migrates nothing and returns false.
        Log::Debug("New Player !! Create New version file with the current running version");
        CreateOrUpdateVersionNumber(running);
    }
    OnCompletedMigration.Invoke(applied);
    return applied;
}

int OrvVersionManager::AskCustomVersionSources() const {
    for (OrvICustomVersionManagerBehaviour* source : _listCustomVersionManager) {
        const int version = source->GetInstalledVersion();
        if (version != -1) return version;
    }
    Log::Debug("Custom version available but not match any of the player data");
    return -1;
}

int OrvVersionManager::GetInstalledVersion() const {
    const platform::FileText bytes =
        platform::ReadTextFile(_filePathWithName, kMaxVersionFileBytes);
    // A missing file is the normal state of a new player, so it alone returns without a log line.
    if (bytes.missing) return -1;
    if (!bytes.text) {
        Log::Debug(kPrefix + std::string("cannot read ") + _filePathWithName + " (" + bytes.error +
                   "); counted as no version");
        return -1;
    }
    std::string why;
    const std::optional<int32_t> version = VersionRecord::Decode(*bytes.text, &why);
    if (!version) {
        Log::Debug(kPrefix + _filePathWithName + " is not a version record (" + why +
                   "); counted as no version");
        return -1;
    }
    return *version;
}

bool OrvVersionManager::CreateOrUpdateVersionNumber(int version) {
    std::string error;
    if (platform::ReplaceFile(_filePathWithName, VersionRecord::Encode(version), error))
        return true;
    Log::Debug(kPrefix + std::string("cannot write the version file: ") + error);
    return false;
}

void OrvVersionManager::ResetVersion() {
    std::error_code ec;
    // The error_code overload reports a failed delete without throwing, and an absent file is no
    // error, so resetting twice logs nothing.
    std::filesystem::remove(_filePathWithName, ec);
    if (ec)
        Log::Debug(kPrefix + std::string("cannot delete ") + _filePathWithName + ": " +
                   ec.message());
}

bool OrvVersionManager::IsInstalledVersionMatchRunningVersion(int version) const {
    return version == GetInstalledVersion();
}

bool OrvVersionManager::ShouldImplementMigration(int version) const {
    return _migrationStrategyProvider->ShouldImplementMigration(version, GetRunningVersion());
}

// Pairs are not chained: strategies for 3 to 4 and 4 to 5 do not answer a query for 3 while 5 is
// running.
MigrationStrategyPtr OrvVersionManager::FindMigrationStrategies(int installedVersion) const {
    return _migrationStrategyProvider->GetMigrationStrategyWithVersion(installedVersion,
                                                                       GetRunningVersion());
}

void OrvVersionManager::AddMigrationStrategy(MigrationStrategyPtr strategy) {
    _migrationStrategyProvider->AddMigrationStrategy(std::move(strategy));
}

void OrvVersionManager::RemoveMigrationStrategy(const MigrationStrategyPtr& strategy) {
    _migrationStrategyProvider->RemoveMigrationStrategy(strategy);
}

const std::vector<MigrationStrategyPtr>& OrvVersionManager::GetStrategies() const {
    return _migrationStrategyProvider->GetAllMigrationStrategies();
}

void OrvVersionManager::AddCustomVersionManager(OrvICustomVersionManagerBehaviour* source) {
    if (!source) return;
    if (std::find(_listCustomVersionManager.begin(), _listCustomVersionManager.end(), source) ==
        _listCustomVersionManager.end())
        _listCustomVersionManager.push_back(source);
}

void OrvVersionManager::RemoveCustomVersionManager(OrvICustomVersionManagerBehaviour* source) {
    auto it = std::find(_listCustomVersionManager.begin(), _listCustomVersionManager.end(), source);
    if (it != _listCustomVersionManager.end()) _listCustomVersionManager.erase(it);
}

void OrvVersionManager::SetMigrationStrategyProvider(
    std::shared_ptr<OrvMigrationStrategyProvider> provider) {
    // Keeps the pointer from ever being null, because the forwarding methods above dereference the
    // provider unchecked.
    _migrationStrategyProvider =
        provider ? std::move(provider) : std::make_shared<OrvMigrationStrategyProvider>();
}
