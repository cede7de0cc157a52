// The server's schema in its SQLite file: the accounts and the verified runs with their
// boards; and the login limits in a file of their own beside it. Created and migrated by the
// server itself. Each step brings the schema
// from the version before it to its own number, kept in the schema_version table; a file is
// migrated in one write transaction, so whichever of the server's stores opens it first does
// it.
#pragma once

#include <string>

struct sqlite3;

namespace server {

/// Brings db's schema to this server's version; false when it could not.
bool MigrateSqliteSchema(sqlite3* db);
/// The same for the login limits' file of their own.
bool MigrateSqliteLimits(sqlite3* db);

/// Creates the file at path when missing and makes it, and the WAL and shared-memory files
/// SQLite keeps beside it, readable by their owner only (also a file an older server made with
/// a wider mode); false when it cannot be made so.
bool MakeOwnerOnly(const std::string& path);

/// A connection to the server's file at path (created when missing) in WAL mode with
/// synchronous ("FULL": every commit on the disk; "NORMAL": not each one), a busy wait of a
/// few seconds, and its schema brought up by migrate; null when it cannot be had, error saying
/// why (for what it was wanted).
sqlite3* OpenServerConnection(const std::string& path, const char* synchronous,
                              const std::string& what, std::string& error,
                              bool (*migrate)(sqlite3*) = MigrateSqliteSchema);

/// True when db's last statement failed because another connection holds the file (past the
/// busy wait): the database cannot be had now, try again later.
bool Busy(sqlite3* db);

}  // namespace server
