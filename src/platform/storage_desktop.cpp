// The data folder on the desktop (see storage.h): a folder on the disk, kept as it is written.
#include "platform/storage.h"

namespace platform {

void Storage::OpenDataFolder(const std::string&) {}

void Storage::Persist() {}

void Storage::Flush() {}

StorageState Storage::State() {
    return StorageState::Kept;
}

const char* Storage::SettingsJournalMode() {
    return "wal";
}

}  // namespace platform
