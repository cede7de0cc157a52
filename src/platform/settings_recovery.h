// What the settings store does with a file it cannot use as it is: a damaged store gives up
// every row that can still be read, which go into a fresh store; a file that is no store of
// ours, or the damaged original, is kept beside the store under a name no other file has.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace platform {

/// The settings table: key, type (0 int, 1 float, 2 text) and the value.
inline constexpr const char* kSettingsSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";

/// One row of the settings table as read from a damaged store, its value kept as typed.
struct RecoveredRow {
    std::string key;
    int type = 0;
    std::shared_ptr<sqlite3_value> value;
};

/// Every row of the settings table of db that can still be read, by rowid.
std::vector<RecoveredRow> ReadableRows(sqlite3* db);

/// Writes rows into a new store at path (which must not exist); false with error when it
/// cannot (a full disk, say), and then nothing is left at path.
bool WriteFreshStore(const std::string& path, const std::vector<RecoveredRow>& rows,
                     std::string& error);

/// Moves path, with its -wal and -shm beside it, to path + ".corrupt-" + the UTC time
/// (YYYYMMDD-HHMMSS), adding "-2", "-3", ... while that name is taken, so two files set aside in
/// the same second both survive. The new name, or none with error when path could not be moved.
std::optional<std::string> SetAside(const std::string& path, std::string& error);

}  // namespace platform
