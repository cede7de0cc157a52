#include "engagement/LoddenVersionUpdateManager.h"

#include <exception>
#include <string>

#include "data/VersionPairStrategies.h"
#include "platform/log.h"

LoddenVersionUpdateManager::LoddenVersionUpdateManager() {
    vm.Initialize();
    vm.AddMigrationStrategy(std::make_shared<MigrationStrategy100To103>());
    vm.AddMigrationStrategy(std::make_shared<MigrationStrategy101To103>());
    vm.AddMigrationStrategy(std::make_shared<MigrationStrategy102To103>());
}

std::unique_ptr<LoddenVersionUpdateManager> LoddenVersionUpdateManager::RunAtStart() {
    auto manager = std::make_unique<LoddenVersionUpdateManager>();
    manager->InitAndExecute();
    return manager;
}

void LoddenVersionUpdateManager::InitAndExecute() {
    // A strategy that throws must not stop the start; the version file is then left as it was,
    // so the next start tries the migration again.
    try {
        vm.PerformMigrationIfNecessary();
    } catch (const std::exception& failure) {
        platform::Log::Debug(std::string("LoddenVersionUpdateManager: the version check failed: ") +
                             failure.what());
    } catch (...) {
        platform::Log::Debug("LoddenVersionUpdateManager: the version check failed");
    }
}
