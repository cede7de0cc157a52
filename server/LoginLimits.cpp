/*
 * Picks the back end for login limits by the form of db; only the PostgreSQL one takes a
 * connection count.
 */
#include "LoginLimits.h"

#include <chrono>

#include "PostgresLoginLimits.h"
#include "RecordStore.h"
#include "SqliteLoginLimits.h"

namespace server {

std::unique_ptr<LoginLimits> OpenLoginLimits(const std::string& db, int connections) {
    if (IsPostgresAddress(db)) return std::make_unique<PostgresLoginLimits>(db, connections);
    return std::make_unique<SqliteLoginLimits>(db);
}

// Wall-clock time, unlike a steady clock's, can be compared between processes.
double UnixSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace server
