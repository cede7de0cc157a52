#include "RunStore.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "SqliteStatement.h"

namespace server {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS runs("
    " id INTEGER PRIMARY KEY,"
    " fingerprint TEXT NOT NULL UNIQUE,"
    " account TEXT NOT NULL, name TEXT NOT NULL,"
    " stage INTEGER NOT NULL, car INTEGER NOT NULL, tuning TEXT NOT NULL, ending TEXT NOT NULL,"
    " distance REAL NOT NULL, coins INTEGER NOT NULL, steps INTEGER NOT NULL,"
    " submitted INTEGER NOT NULL, replay BLOB NOT NULL);"
    // Each player's best run on each board: car -1 is every car; period and start name the
    // all-time board (0, 0), a week's (1, its Monday) or a day's (2, its midnight).
    "CREATE TABLE IF NOT EXISTS bests("
    " stage INTEGER NOT NULL, car INTEGER NOT NULL, period INTEGER NOT NULL,"
    " start INTEGER NOT NULL, account TEXT NOT NULL, distance REAL NOT NULL,"
    " run INTEGER NOT NULL,"
    " PRIMARY KEY(stage, car, period, start, account)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS bests_ranked"
    " ON bests(stage, car, period, start, distance DESC, run);";

constexpr const char* kInsertRun =
    "INSERT INTO runs(fingerprint, account, name, stage, car, tuning, ending, distance, coins,"
    " steps, submitted, replay) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";

constexpr const char* kRankRun =
    "INSERT INTO bests(stage, car, period, start, account, distance, run)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)"
    " ON CONFLICT(stage, car, period, start, account) DO UPDATE SET"
    "  distance = excluded.distance, run = excluded.run"
    "  WHERE excluded.distance > bests.distance";

// The board's rows in rank order from an offset.
constexpr const char* kRanked =
    "SELECT b.run, b.distance, r.name, r.car FROM bests b JOIN runs r ON r.id = b.run"
    " WHERE b.stage = ?1 AND b.car = ?2 AND b.period = ?3 AND b.start = ?4"
    " ORDER BY b.distance DESC, b.run ASC LIMIT ?5 OFFSET ?6";

constexpr const char* kPlayerBest =
    "SELECT b.run, b.distance, r.name, r.car FROM bests b JOIN runs r ON r.id = b.run"
    " WHERE b.stage = ?1 AND b.car = ?2 AND b.period = ?3 AND b.start = ?4 AND b.account = ?5";

constexpr const char* kAhead =
    "SELECT count(*) FROM bests"
    " WHERE stage = ?1 AND car = ?2 AND period = ?3 AND start = ?4"
    " AND (distance > ?5 OR (distance = ?5 AND run < ?6))";

constexpr const char* kPlayers =
    "SELECT count(*) FROM bests WHERE stage = ?1 AND car = ?2 AND period = ?3 AND start = ?4";

constexpr long long kDay = 24 * 3600;
constexpr int kAllCars = -1;

using Statement = SqliteStatement;

}  // namespace

long long PeriodStart(Period period, long long now) {
    const long long midnight = now - ((now % kDay) + kDay) % kDay;
    switch (period) {
        case Period::all:
            return 0;
        case Period::day:
            return midnight;
        case Period::week: {
            // 1 January 1970 was a Thursday: day 0 is three days after a Monday.
            const long long day = midnight / kDay;
            return (day - ((day + 3) % 7 + 7) % 7) * kDay;
        }
    }
    return 0;
}

namespace {

/// Binds the board's stage, car, period and start as ?1 to ?4.
Statement& BindBoard(Statement& statement, const BoardQuery& board, long long now) {
    return statement.Bind(1, static_cast<long long>(board.stage))
        .Bind(2, static_cast<long long>(board.car.value_or(kAllCars)))
        .Bind(3, static_cast<long long>(board.period))
        .Bind(4, PeriodStart(board.period, now));
}

/// The row as a board entry of rank (columns run, distance, name, car).
BoardEntry EntryOf(const Statement& row, long long rank) {
    return {rank, row.Text(2), row.Real(1), static_cast<int>(row.Int(3)), row.Int(0)};
}

}  // namespace

RunStore::RunStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error_ = "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 5000);
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") || !Exec(kSchema)) {
        error_ = "cannot use " + path + " for runs: " + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

RunStore::~RunStore() {
    sqlite3_close(db_);
}

bool RunStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<long long> RunStore::RunOf(const std::string& fingerprint, std::string& account) {
    Statement find(db_, "SELECT id, account FROM runs WHERE fingerprint = ?1");
    if (!find.ok() || find.Bind(1, fingerprint).Step() != SQLITE_ROW) return std::nullopt;
    account = find.Text(1);
    return find.Int(0);
}

bool RunStore::Insert(const VerifiedRun& run, long long now, long long& runId) {
    Statement insert(db_, kInsertRun);
    if (!insert.ok()) return false;
    insert.Bind(1, run.fingerprint).Bind(2, run.account).Bind(3, run.name);
    insert.Bind(4, static_cast<long long>(run.stage)).Bind(5, static_cast<long long>(run.car));
    insert.Bind(6, nlohmann::json(run.tuning).dump()).Bind(7, run.ending).Bind(8, run.distance);
    insert.Bind(9, static_cast<long long>(run.coins)).Bind(10, static_cast<long long>(run.steps));
    insert.Bind(11, now).Blob(12, run.replay);
    if (insert.Step() != SQLITE_DONE) return false;
    runId = sqlite3_last_insert_rowid(db_);
    return true;
}

bool RunStore::Rank(const VerifiedRun& run, long long runId, long long now) {
    for (int car : {kAllCars, run.car}) {
        for (Period period : {Period::all, Period::week, Period::day}) {
            Statement rank(db_, kRankRun);
            if (!rank.ok()) return false;
            rank.Bind(1, static_cast<long long>(run.stage)).Bind(2, static_cast<long long>(car));
            rank.Bind(3, static_cast<long long>(period)).Bind(4, PeriodStart(period, now));
            rank.Bind(5, run.account).Bind(6, run.distance).Bind(7, runId);
            if (rank.Step() != SQLITE_DONE) return false;
        }
    }
    return true;
}

StoredRun RunStore::Add(const VerifiedRun& run, long long now) {
    std::lock_guard lock(mutex_);
    if (!db_ || !Exec("BEGIN IMMEDIATE")) return {};
    StoredRun stored;
    std::string owner;
    if (auto earlier = RunOf(run.fingerprint, owner)) {
        Exec("ROLLBACK");
        stored.runId = *earlier;
        stored.outcome =
            owner == run.account ? StoredRun::Outcome::again : StoredRun::Outcome::taken;
        return stored;
    }
    if (!Insert(run, now, stored.runId) || !Rank(run, stored.runId, now) || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return {};
    }
    stored.outcome = StoredRun::Outcome::stored;
    return stored;
}

std::vector<BoardEntry> RunStore::Top(const BoardQuery& board, long long now, int count) {
    std::lock_guard lock(mutex_);
    std::vector<BoardEntry> entries;
    Statement ranked(db_, kRanked);
    if (!ranked.ok()) return entries;
    BindBoard(ranked, board, now).Bind(5, static_cast<long long>(count)).Bind(6, 0LL);
    while (ranked.Step() == SQLITE_ROW) entries.push_back(EntryOf(ranked, entries.size() + 1));
    return entries;
}

std::optional<PlayerPlace> RunStore::PlaceOf(const BoardQuery& board, const std::string& account,
                                             long long now) {
    std::lock_guard lock(mutex_);
    Statement best(db_, kPlayerBest);
    if (!best.ok() || BindBoard(best, board, now).Bind(5, account).Step() != SQLITE_ROW)
        return std::nullopt;
    PlayerPlace place;
    place.entry = EntryOf(best, 0);
    Statement ahead(db_, kAhead);
    Statement players(db_, kPlayers);
    if (!ahead.ok() || !players.ok()) return std::nullopt;
    BindBoard(ahead, board, now).Bind(5, place.entry.distance).Bind(6, place.entry.runId);
    if (ahead.Step() != SQLITE_ROW || BindBoard(players, board, now).Step() != SQLITE_ROW)
        return std::nullopt;
    place.entry.rank = ahead.Int(0) + 1;
    const long long count = players.Int(0);
    place.percentile = count > 0 ? 100.0 * static_cast<double>(count - place.entry.rank + 1) /
                                       static_cast<double>(count)
                                 : 0;
    return place;
}

std::vector<BoardEntry> RunStore::Around(const BoardQuery& board, long long rank, long long now) {
    std::lock_guard lock(mutex_);
    std::vector<BoardEntry> entries;
    const long long first = std::max(1LL, rank - kAround / 2);
    Statement ranked(db_, kRanked);
    if (!ranked.ok()) return entries;
    BindBoard(ranked, board, now).Bind(5, static_cast<long long>(kAround)).Bind(6, first - 1);
    while (ranked.Step() == SQLITE_ROW)
        entries.push_back(EntryOf(ranked, first + static_cast<long long>(entries.size())));
    return entries;
}

std::optional<std::string> RunStore::Replay(long long runId) {
    std::lock_guard lock(mutex_);
    Statement find(db_, "SELECT replay FROM runs WHERE id = ?1");
    if (!find.ok() || find.Bind(1, runId).Step() != SQLITE_ROW) return std::nullopt;
    return find.Text(0);
}

}  // namespace server
