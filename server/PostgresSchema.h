// The server's schema in a PostgreSQL database: the accounts, the verified runs with their
// boards, the login limits, created and migrated by the server itself. Each step brings the schema
// from the version before it to its own number, kept in the schema_version table; a database is
// migrated under an advisory lock, so any number of server processes may start at once.
#pragma once

struct pg_conn;

namespace server {

/// Brings db's schema to this server's version in one transaction; false when it could not.
bool MigratePostgresSchema(pg_conn* db);

}  // namespace server
