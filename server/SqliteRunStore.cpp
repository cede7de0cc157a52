/*
 * Keeps verified runs and answers board reads over one SQLite connection, with mutex_ held for the
 * whole of each public operation that touches it. Add passes a Writer to AddRun, which calls its
 * steps inside a transaction. A read takes the lock, sets up a Finished, turns the query and the
 * time into a BoardKey, and steps statements that Prepared caches. Every read reports separately
 * whether the database failed and whether it merely found nothing.
 */
#include "SqliteRunStore.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "RunQueries.h"
#include "RunWriter.h"
#include "SqliteSchema.h"

namespace server {

namespace {

namespace q = run_queries;
using Statement = SqliteStatement;

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The shared SQL's $N parameters as SQLite's ?N.
std::string ForSqlite(const char* sql) {
    // Every '$' is replaced, so "$5" becomes "?5"; the shared SQL can therefore use that character
    // for parameters only.
    std::string text(sql);
    for (char& c : text)
        if (c == '$') c = '?';
    return text;
}

/// Binds the board's stage, car, period and start as ?1 to ?4.
Statement& BindBoard(Statement& statement, const BoardKey& board) {
    // The statement is returned so that callers can go on binding at ?5.
    return statement.Bind(1, static_cast<long long>(board.stage))
        .Bind(2, static_cast<long long>(board.car))
        .Bind(3, static_cast<long long>(board.period))
        .Bind(4, board.start);
}

/// The row as a board entry of rank (columns run, distance, name, car).
BoardEntry EntryOf(const Statement& row, long long rank) {
    return {rank, row.Text(2), row.Real(1), static_cast<int>(row.Int(3)), row.Int(0)};
}

}  // namespace

// The steps of storing a run, on the store's connection (its lock held).
class SqliteRunStore::Writer : public RunWriter {
  public:
    explicit Writer(SqliteRunStore& store) : store_(store), db_(store.db_) {}

    // IMMEDIATE takes SQLite's write lock at the start, so a busy file shows here and not halfway
    // through the steps. The lock covers the whole file, so the argument is not needed.
    bool Begin(const std::string&) override { return Exec(db_, "BEGIN IMMEDIATE"); }
    // Returns the new run's id, 0 when the statement finished without giving a row, or nothing
    // when it failed.
    std::optional<long long> Insert(const VerifiedRun& run, long long now) override {
        Statement& insert = store_.Prepared(q::kInsertRun);
        insert.Bind(1, run.fingerprint).Bind(2, run.account).Bind(3, run.name);
        insert.Bind(4, static_cast<long long>(run.stage)).Bind(5, static_cast<long long>(run.car));
        insert.Bind(6, nlohmann::json(run.tuning).dump()).Bind(7, run.ending).Bind(8, run.distance);
        insert.Bind(9, static_cast<long long>(run.coins));
        insert.Bind(10, static_cast<long long>(run.steps));
        // The replay is bound as a blob because it is raw bytes, not text.
        insert.Bind(11, now).Blob(12, run.replay);
        const int step = insert.Step();
        // The id is read before the Reset below, since a column can be read only while the
        // statement stands on its row.
        const long long id = step == SQLITE_ROW ? insert.Int(0) : 0;
        // A statement still running would keep the transaction from committing.
        insert.Reset();
        if (step == SQLITE_ROW || step == SQLITE_DONE) return id;
        return std::nullopt;
    }
    // The result tells whether the read worked; a player without a best is a success that leaves
    // best empty.
    bool Best(const BoardKey& board, const std::string& account,
              std::optional<double>& best) override {
        Statement& find = store_.Prepared(q::kPlayerBest);
        const int step = BindBoard(find, board).Bind(5, account).Step();
        best = step == SQLITE_ROW ? std::optional(find.Real(1)) : std::nullopt;
        find.Reset();
        return step == SQLITE_ROW || step == SQLITE_DONE;
    }
    bool SetBest(const BoardKey& board, const std::string& account, double distance,
                 long long run) override {
        // A statement stepped to SQLITE_DONE has finished, so it cannot hold up the commit and
        // needs no Reset here; Prepared resets it before its next use.
        Statement& set = store_.Prepared(q::kSetBest);
        return BindBoard(set, board).Bind(5, account).Bind(6, distance).Bind(7, run).Step() ==
               SQLITE_DONE;
    }
    bool Count(const CountChange& change) override {
        Statement& count = store_.Prepared(q::kCount);
        BindBoard(count, change.board).Bind(5, static_cast<long long>(change.level));
        return count.Bind(6, change.bucket).Bind(7, change.players).Step() == SQLITE_DONE;
    }
    bool Commit() override { return Exec(db_, "COMMIT"); }
    void Rollback() override { Exec(db_, "ROLLBACK"); }
    std::optional<std::pair<long long, std::string>> Earlier(
        const std::string& fingerprint) override {
        Statement& find = store_.Prepared(q::kRunOf);
        if (find.Bind(1, fingerprint).Step() != SQLITE_ROW) return std::nullopt;
        // Both values are copied out before the Reset ends the row they come from.
        auto earlier = std::pair(find.Int(0), find.Text(1));
        find.Reset();
        return earlier;
    }
    // Looks at the connection's latest error code, so it has to be asked before another call on
    // db_, such as a rollback, replaces that code.
    bool Unavailable() override { return Busy(db_); }

  private:
    SqliteRunStore& store_;
    sqlite3* db_;
};

SqliteRunStore::SqliteRunStore(const std::string& path)
    : db_(OpenServerConnection(path, "FULL", "runs", error_)) {}

SqliteRunStore::~SqliteRunStore() {
    // The statements are finalised first, because sqlite3_close refuses to close a connection that
    // still has some.
    prepared_.clear();
    sqlite3_close(db_);
}

// Resets the store's statements when a read returns, so no read stays open on the file (it
// would hold its snapshot, and keep the WAL from being checkpointed).
class SqliteRunStore::Finished {
  public:
    explicit Finished(SqliteRunStore& store) : store_(store) {}
    ~Finished() {
        // Readers declare this object after their lock, so it is destroyed first and the resets
        // still run under the lock.
        for (auto& [name, statement] : store_.prepared_) statement->Reset();
    }
    Finished(const Finished&) = delete;
    Finished& operator=(const Finished&) = delete;

  private:
    SqliteRunStore& store_;
};

// Prepares a query on its first use and keeps it. The map compares the name's address, not its
// letters, so a query must come with the same pointer each time. Asking again for a query whose
// rows are still being read would restart it.
SqliteStatement& SqliteRunStore::Prepared(const RunQuery& query) {
    auto& statement = prepared_[query.name];
    if (!statement) statement = std::make_unique<Statement>(db_, ForSqlite(query.sql).c_str());
    return statement->Reset();
}

// Ranks follow the order of the rows: with first 1 they are 1, 2, 3. Rows read before a failure
// stay in the result, with unavailable set.
BoardRead SqliteRunStore::Entries(SqliteStatement& statement, long long first) {
    BoardRead read;
    int step = SQLITE_ROW;
    while ((step = statement.Step()) == SQLITE_ROW)
        read.entries.push_back(
            EntryOf(statement, first + static_cast<long long>(read.entries.size())));
    read.unavailable = step != SQLITE_DONE;
    return read;
}

StoredRun SqliteRunStore::Add(const VerifiedRun& run, long long now) {
    std::lock_guard lock(mutex_);
    if (!db_) return {};
    Writer writer(*this);
    return AddRun(writer, run, now);
}

BoardRead SqliteRunStore::Top(const BoardQuery& board, long long now, int count) {
    std::lock_guard lock(mutex_);
    const Finished finished(*this);
    if (!db_) return {{}, true};
    Statement& top = Prepared(q::kTop);
    BindBoard(top, KeyOf(board, now)).Bind(5, static_cast<long long>(count));
    return Entries(top, 1);
}

// Finds the player's best on the board, then has the place counted from the buckets and that
// entry. No best gives an empty answer, not a failure.
PlaceRead SqliteRunStore::PlaceOf(const BoardQuery& board, const std::string& account,
                                  long long now) {
    std::lock_guard lock(mutex_);
    const Finished finished(*this);
    if (!db_) return {std::nullopt, true};
    const BoardKey key = KeyOf(board, now);
    Statement& best = Prepared(q::kPlayerBest);
    const int found = BindBoard(best, key).Bind(5, account).Step();
    if (found == SQLITE_DONE) return {};
    if (found != SQLITE_ROW) return {std::nullopt, true};
    // The rank is not known yet, so 0 fills its place until the counts are in.
    const BoardEntry entry = EntryOf(best, 0);
    const DistanceBuckets b = BucketsOf(entry.distance);
    Statement& place = Prepared(q::kPlace);
    // The buckets bound the counting: with hundred 12 and metre 1234, ?7 is 1300, where the next
    // hundred starts, and ?9 is 1235, the next metre.
    BindBoard(place, key).Bind(5, b.hundred).Bind(6, b.metre).Bind(7, (b.hundred + 1) * 100);
    place.Bind(8, entry.distance).Bind(9, b.metre + 1).Bind(10, entry.runId);
    if (place.Step() != SQLITE_ROW) return {std::nullopt, true};
    return {PlaceFrom(entry, {place.Int(0), place.Int(1)}), false};
}

// Reads the two sides of the player's position separately and joins them. The lock spans both
// reads, so no Add on this store can change the board between them.
BoardRead SqliteRunStore::Around(const BoardQuery& board, const PlayerPlace& player,
                                 long long now) {
    std::lock_guard lock(mutex_);
    const Finished finished(*this);
    if (!db_) return {{}, true};
    const BoardKey key = KeyOf(board, now);
    const AroundCounts counts = AroundCountsOf(player.entry.rank);
    Statement& ahead = Prepared(q::kAhead);
    BindBoard(ahead, key).Bind(5, player.entry.distance).Bind(6, player.entry.runId);
    // Ranks counted from 0 are provisional here; Joined is given the player's rank.
    BoardRead above = Entries(ahead.Bind(7, counts.ahead), 0);
    Statement& from = Prepared(q::kFrom);
    BindBoard(from, key).Bind(5, player.entry.distance).Bind(6, player.entry.runId);
    BoardRead rest = Entries(from.Bind(7, counts.from), 0);
    return Joined(std::move(above), std::move(rest), player.entry.rank);
}

ReplayRead SqliteRunStore::Replay(long long runId) {
    std::lock_guard lock(mutex_);
    const Finished finished(*this);
    if (!db_) return {std::nullopt, true};
    Statement& find = Prepared(q::kReplay);
    const int step = find.Bind(1, runId).Step();
    if (step == SQLITE_DONE) return {};
    if (step != SQLITE_ROW) return {std::nullopt, true};
    // Text copies by byte count, so zero bytes inside the replay are kept.
    return {find.Text(0), false};
}

}  // namespace server
