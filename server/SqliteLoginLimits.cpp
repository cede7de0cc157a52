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

// The write lock from the start: a transaction that only read first could find another
// process's write in between and have to start again.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

}  // namespace

// Lost limits cost nothing: NORMAL spares every login a sync of the file.
SqliteLoginLimits::SqliteLoginLimits(const std::string& storePath) {
    const std::string path = storePath + "-limits";
    if (!MakeOwnerOnly(path)) {
        error_ = "cannot create " + path + " (readable by its owner only)";
        return;
    }
    sqlite3* db = OpenServerConnection(path, "NORMAL", "login limits", error_, MigrateSqliteLimits);
    if (!db) return;
    connection_ = std::make_unique<SqliteConnection>(db);
    MakeOwnerOnly(path);  // the WAL and shared-memory files exist now
}

LimitTakes SqliteLoginLimits::TakeEach(const std::vector<LimitTake>& takes, double now) {
    std::lock_guard lock(mutex_);
    if (!connection_ || !Run(kBegin)) return {LimitOutcome::unavailable, 0};
    const LimitTakes taken = TakeInTransaction(takes, now);
    if (taken.outcome != LimitOutcome::unavailable && Run(kCommit)) return taken;
    if (!sqlite3_get_autocommit(connection_->db())) Run(kRollback);
    return {LimitOutcome::unavailable, taken.stoppedAt};
}

LimitTakes SqliteLoginLimits::TakeInTransaction(const std::vector<LimitTake>& takes, double now) {
    SweepWhenDue(now);
    for (size_t i = 0; i < takes.size(); ++i)
        if (const LimitOutcome outcome = TakeOne(takes[i], now); outcome != LimitOutcome::allowed)
            return {outcome, i};
    return {LimitOutcome::allowed, takes.size()};
}

LimitOutcome SqliteLoginLimits::TakeOne(const LimitTake& take, double now) {
    SqliteConnection::Use statement = connection_->Prepared(kTake);
    if (!statement.ok()) return LimitOutcome::unavailable;
    const int step = statement->Bind(1, take.key)
                         .Bind(2, static_cast<long long>(take.perMinute))
                         .Bind(3, now)
                         .Step();
    if (step == SQLITE_ROW) return LimitOutcome::allowed;
    return step == SQLITE_DONE ? LimitOutcome::refused : LimitOutcome::unavailable;
}

void SqliteLoginLimits::SweepWhenDue(double now) {
    if (now - swept_ <= kSweepSeconds) return;
    SqliteConnection::Use sweep = connection_->Prepared(kSweep);
    if (sweep.ok() && sweep->Bind(1, now - kSweepSeconds).Step() == SQLITE_DONE) swept_ = now;
}

bool SqliteLoginLimits::Run(const char* sql) {
    SqliteConnection::Use statement = connection_->Prepared(sql);
    return statement.ok() && statement->Step() == SQLITE_DONE;
}

}  // namespace server
