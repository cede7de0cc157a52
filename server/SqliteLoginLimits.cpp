#include "SqliteLoginLimits.h"

#include <sqlite3.h>

#include "SqliteSchema.h"
#include "SqliteStatement.h"

namespace server {

namespace {

// The bucket refilled to now, less one login, when it holds a whole one; else unchanged and
// no row comes back. A clock a little behind another process's never takes logins back.
constexpr const char* kTake =
    "INSERT INTO login_buckets(key, logins, filled) VALUES(?1, ?2 - 1.0, ?3)"
    " ON CONFLICT(key) DO UPDATE SET"
    "  logins = min(?2 * 1.0, logins + max(0, ?3 - filled) * ?2 / 60.0) - 1,"
    "  filled = max(?3, filled)"
    " WHERE min(?2 * 1.0, logins + max(0, ?3 - filled) * ?2 / 60.0) >= 1"
    " RETURNING logins";

// A bucket untouched for a minute is full again, as if it were not there.
constexpr const char* kSweep = "DELETE FROM login_buckets WHERE filled < ?1";
constexpr double kSweepSeconds = 60;

}  // namespace

// Lost limits cost nothing: NORMAL spares every login a sync of the file.
SqliteLoginLimits::SqliteLoginLimits(const std::string& storePath) {
    const std::string path = storePath + "-limits";
    if (!MakeOwnerOnly(path)) {
        error_ = "cannot create " + path + " (readable by its owner only)";
        return;
    }
    db_ = OpenServerConnection(path, "NORMAL", "login limits", error_, MigrateSqliteLimits);
    if (db_) MakeOwnerOnly(path);  // the WAL and shared-memory files exist now
}

SqliteLoginLimits::~SqliteLoginLimits() {
    sqlite3_close(db_);
}

LimitOutcome SqliteLoginLimits::Take(const std::string& key, int perMinute, double now) {
    std::lock_guard lock(mutex_);
    if (!db_) return LimitOutcome::unavailable;
    if (now - swept_ > kSweepSeconds) {
        SqliteStatement sweep(db_, kSweep);
        if (sweep.ok() && sweep.Bind(1, now - kSweepSeconds).Step() == SQLITE_DONE) swept_ = now;
    }
    SqliteStatement take(db_, kTake);
    if (!take.ok()) return LimitOutcome::unavailable;
    const int step =
        take.Bind(1, key).Bind(2, static_cast<long long>(perMinute)).Bind(3, now).Step();
    if (step == SQLITE_ROW) return LimitOutcome::allowed;
    return step == SQLITE_DONE ? LimitOutcome::refused : LimitOutcome::unavailable;
}

}  // namespace server
