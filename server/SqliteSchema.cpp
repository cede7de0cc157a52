#include "SqliteSchema.h"

#include <sqlite3.h>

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
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

int SchemaVersion(sqlite3* db) {
    SqliteStatement select(db, "SELECT max(version) FROM schema_version");
    if (select.ok() && select.Step() == SQLITE_ROW) return static_cast<int>(select.Int(0));
    return 0;
}

}  // namespace

// A file made before versions were kept has the accounts table of version 1.
bool MigrateSqliteSchema(sqlite3* db) {
    if (!Exec(db, "BEGIN IMMEDIATE")) return false;
    bool ok = Exec(db, "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    int version = ok ? SchemaVersion(db) : 0;
    if (ok && version == 0) {
        SqliteStatement old(
            db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'players'");
        if (old.ok() && old.Step() == SQLITE_ROW) version = 1;
    }
    for (int v = version; ok && v < kSchemaVersion; ++v) ok = Exec(db, kMigrations[v]);
    if (ok && version < kSchemaVersion)
        ok = Exec(db, "DELETE FROM schema_version") &&
             Exec(db, "INSERT INTO schema_version VALUES(" + std::to_string(kSchemaVersion) + ")");
    return Exec(db, ok ? "COMMIT" : "ROLLBACK") && ok;
}

}  // namespace server
