// The server's schema in its SQLite file: the accounts, the verified runs with their boards,
// created and migrated by the server itself. Each step brings the schema from the version
// before it to its own number, kept in the schema_version table; a file is migrated in one
// write transaction, so whichever of the server's stores opens it first does it.
#pragma once

struct sqlite3;

namespace server {

/// Brings db's schema to this server's version; false when it could not.
bool MigrateSqliteSchema(sqlite3* db);

}  // namespace server
