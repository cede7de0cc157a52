#include "SqliteSchema.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>
#include <string>

#include "SqliteStatement.h"

namespace server {

namespace {

constexpr const char* kMigrations[] = {
    // 1: the accounts.
    "CREATE TABLE IF NOT EXISTS players("
    " signin_method TEXT NOT NULL,"
    " social_id TEXT NOT NULL,"
    " name TEXT, email TEXT, contact TEXT, record TEXT,"
    " updated INTEGER NOT NULL DEFAULT (strftime('%s','now')),"
    " PRIMARY KEY(signin_method, social_id))",
    // 2: records that only move forward, tokens revoked per account.
    "ALTER TABLE players ADD COLUMN revision INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE players ADD COLUMN token_generation INTEGER NOT NULL DEFAULT 0",
    // 3: the verified runs (a file of an older server may have them already), each player's
    // best on each board (car -1 is every car; period and start name the all-time board
    // (0, 0), a week's (1, its Monday) or a day's (2, its midnight)), and how many players
    // each board holds per distance bucket (level 0: a metre, level 1: a hundred metres), so
    // a place is counted from a few hundred rows; the buckets of the bests already kept.
    "CREATE TABLE IF NOT EXISTS runs("
    " id INTEGER PRIMARY KEY,"
    " fingerprint TEXT NOT NULL UNIQUE,"
    " account TEXT NOT NULL, name TEXT NOT NULL,"
    " stage INTEGER NOT NULL, car INTEGER NOT NULL, tuning TEXT NOT NULL, ending TEXT NOT NULL,"
    " distance REAL NOT NULL, coins INTEGER NOT NULL, steps INTEGER NOT NULL,"
    " submitted INTEGER NOT NULL, replay BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS bests("
    " stage INTEGER NOT NULL, car INTEGER NOT NULL, period INTEGER NOT NULL,"
    " start INTEGER NOT NULL, account TEXT NOT NULL, distance REAL NOT NULL,"
    " run INTEGER NOT NULL,"
    " PRIMARY KEY(stage, car, period, start, account)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS bests_ranked"
    " ON bests(stage, car, period, start, distance DESC, run);"
    "CREATE TABLE board_counts("
    " stage INTEGER NOT NULL, car INTEGER NOT NULL, period INTEGER NOT NULL,"
    " start INTEGER NOT NULL, level INTEGER NOT NULL, bucket INTEGER NOT NULL,"
    " players INTEGER NOT NULL,"
    " PRIMARY KEY(stage, car, period, start, level, bucket)) WITHOUT ROWID;"
    "CREATE TEMP VIEW metres AS SELECT stage, car, period, start,"
    " CAST(distance AS INTEGER) - (distance < CAST(distance AS INTEGER)) AS metre FROM bests;"
    "INSERT INTO board_counts SELECT stage, car, period, start, 0, metre, count(*)"
    " FROM metres GROUP BY stage, car, period, start, metre;"
    "INSERT INTO board_counts SELECT stage, car, period, start, 1, hundred, sum(players) FROM"
    " (SELECT stage, car, period, start, players,"
    "   bucket / 100 - (bucket % 100 < 0) AS hundred FROM board_counts WHERE level = 0)"
    " GROUP BY stage, car, period, start, hundred;"
    "DROP VIEW metres",
};

// The login limits' file of its own (LoginLimits.h).
constexpr const char* kLimitMigrations[] = {
    // 1: a bucket per client address and per account.
    "CREATE TABLE login_buckets("
    " key TEXT PRIMARY KEY, logins REAL NOT NULL, filled REAL NOT NULL) WITHOUT ROWID",
};

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

int SchemaVersion(sqlite3* db) {
    SqliteStatement select(db, "SELECT max(version) FROM schema_version");
    if (select.ok() && select.Step() == SQLITE_ROW) return static_cast<int>(select.Int(0));
    return 0;
}

// Brings db's schema to the last of steps in one transaction; a file that holds no version
// yet but has the table older names is at older's version.
template <size_t N>
bool Migrate(sqlite3* db, const char* const (&steps)[N], const char* older, int olderVersion) {
    constexpr int kVersion = static_cast<int>(N);
    if (!Exec(db, "BEGIN IMMEDIATE")) return false;
    bool ok = Exec(db, "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    int version = ok ? SchemaVersion(db) : 0;
    if (ok && version == 0 && older) {
        SqliteStatement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
        if (table.ok() && table.Bind(1, std::string(older)).Step() == SQLITE_ROW)
            version = olderVersion;
    }
    for (int v = version; ok && v < kVersion; ++v) ok = Exec(db, steps[v]);
    if (ok && version < kVersion)
        ok = Exec(db, "DELETE FROM schema_version") &&
             Exec(db, "INSERT INTO schema_version VALUES(" + std::to_string(kVersion) + ")");
    return Exec(db, ok ? "COMMIT" : "ROLLBACK") && ok;
}

}  // namespace

// A file made before versions were kept has the accounts table of version 1.
bool MigrateSqliteSchema(sqlite3* db) {
    return Migrate(db, kMigrations, "players", 1);
}

bool MigrateSqliteLimits(sqlite3* db) {
    return Migrate(db, kLimitMigrations, nullptr, 0);
}

bool MakeOwnerOnly(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        ::chmod((path + suffix).c_str(), 0600);  // absent files are fine
    return ok;
}

sqlite3* OpenServerConnection(const std::string& path, const char* synchronous,
                              const std::string& what, std::string& error,
                              bool (*migrate)(sqlite3*)) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    if (!Exec(db, "PRAGMA journal_mode=WAL") ||
        !Exec(db, std::string("PRAGMA synchronous=") + synchronous) || !migrate(db)) {
        error = "cannot use " + path + " for " + what + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

bool Busy(sqlite3* db) {
    const int code = sqlite3_errcode(db);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

}  // namespace server
