/*
 * Stores verified runs and answers reads of the boards: the top, a player's place, the entries
 * around it, and a run's replay. Storing goes through Writer, whose steps AddRun drives inside one
 * transaction under a lock for the account. Board reads first turn the query and the time into a
 * key, whose four parts lead the parameters of each board statement. A failed read is marked
 * unavailable, so that it does not look like an empty board.
 */
#include "PostgresRunStore.h"

#include <nlohmann/json.hpp>

#include "RunQueries.h"
#include "RunWriter.h"

namespace server {

namespace {

namespace q = run_queries;
using Lease = PostgresPool::Lease;

// Only the pointers to the name and SQL are copied, so the texts must live as long as the pool.
constexpr PreparedStatement Prepare(const RunQuery& query) {
    return {query.name, query.sql};
}

constexpr PreparedStatement kInsertRunStatement = Prepare(q::kInsertRun);
constexpr PreparedStatement kRunOfStatement = Prepare(q::kRunOf);
constexpr PreparedStatement kReplayStatement = Prepare(q::kReplay);
constexpr PreparedStatement kSetBestStatement = Prepare(q::kSetBest);
constexpr PreparedStatement kCountStatement = Prepare(q::kCount);
constexpr PreparedStatement kTopStatement = Prepare(q::kTop);
constexpr PreparedStatement kPlayerBestStatement = Prepare(q::kPlayerBest);
constexpr PreparedStatement kPlaceStatement = Prepare(q::kPlace);
constexpr PreparedStatement kAheadStatement = Prepare(q::kAhead);
constexpr PreparedStatement kFromStatement = Prepare(q::kFrom);
// Runs of one account are stored one at a time, over every process ("runs" in ASCII names
// the lock's family).
constexpr PreparedStatement kLockAccountStatement = {
    "lock_account", "SELECT pg_advisory_xact_lock(1920298611, hashtext($1))"};

// The board's four parameters, then more.
std::vector<PgParam> BoardParams(const BoardKey& board, std::vector<PgParam> more = {}) {
    // These become $1 to $4, so a statement's own parameters start at $5, as the account does in
    // kPlayerBest. Changing the order here means changing the SQL of every board query.
    std::vector<PgParam> params = {board.stage, board.car, board.period, board.start};
    params.insert(params.end(), more.begin(), more.end());
    return params;
}

// The rows of result as entries (columns run, distance, name, car), ranked from first on.
BoardRead EntriesOf(const PgResult& result, long long first) {
    // With first at 1 the third row gets rank 3. No rows leave the entries empty without marking
    // the read unavailable.
    BoardRead read;
    if (!Succeeded(result)) return {{}, true};
    for (int row = 0; row < Rows(result); ++row)
        read.entries.push_back({first + row, Text(result, row, 2).value_or(""),
                                Real(result, row, 1), static_cast<int>(Integer(result, row, 3)),
                                Integer(result, row, 0)});
    return read;
}

}  // namespace

// The steps of storing a run, on one leased connection.
class PostgresRunStore::Writer : public RunWriter {
  public:
    explicit Writer(const Lease& lease) : lease_(lease) {}

    // The advisory lock lasts until its transaction ends, so BEGIN must come first; alone, the
    // lock would be gone after its own statement. Two accounts whose names hash alike merely wait
    // for each other. A failure to lock leaves the transaction open for Rollback.
    bool Begin(const std::string& account) override {
        return lease_.Command("BEGIN") && Succeeded(lease_.Run(kLockAccountStatement, {account}));
    }
    // Three answers: none for a failed statement, 0 when it succeeded but returned no row,
    // otherwise the id that came back. The replay goes as raw bytes, since it may hold zeros that
    // would cut a text short.
    std::optional<long long> Insert(const VerifiedRun& run, long long now) override {
        PgResult r =
            lease_.Run(kInsertRunStatement,
                       {run.fingerprint, run.account, run.name, run.stage, run.car,
                        nlohmann::json(run.tuning).dump(), run.ending, PgParam::Real(run.distance),
                        run.coins, run.steps, now, PgParam::Bytes(run.replay)});
        if (!Succeeded(r)) return std::nullopt;
        return Rows(r) == 1 ? Integer(r, 0, 0) : 0;
    }
    // The returned flag tells whether the read worked; best is empty both after a failure and when
    // the player has none, so check the flag first.
    bool Best(const BoardKey& board, const std::string& account,
              std::optional<double>& best) override {
        PgResult r = lease_.Run(kPlayerBestStatement, BoardParams(board, {account}));
        best = Rows(r) == 1 ? std::optional(Real(r, 0, 1)) : std::nullopt;
        return Succeeded(r);
    }
    bool SetBest(const BoardKey& board, const std::string& account, double distance,
                 long long run) override {
        return Succeeded(lease_.Run(kSetBestStatement,
                                    BoardParams(board, {account, PgParam::Real(distance), run})));
    }
    bool Count(const CountChange& change) override {
        return Succeeded(
            lease_.Run(kCountStatement,
                       BoardParams(change.board, {change.level, change.bucket, change.players})));
    }
    // PostgreSQL answers COMMIT without an error even when an earlier statement failed and the
    // transaction is rolled back, so the result of every step before it has to be heeded.
    bool Commit() override { return lease_.Command("COMMIT"); }
    // The result is ignored: if the connection is lost, the server rolls the transaction back by
    // itself.
    void Rollback() override { lease_.Command("ROLLBACK"); }
    // None covers a failed read as well as an unknown fingerprint.
    std::optional<std::pair<long long, std::string>> Earlier(
        const std::string& fingerprint) override {
        PgResult r = lease_.Run(kRunOfStatement, {fingerprint});
        if (Rows(r) != 1) return std::nullopt;
        return std::pair(Integer(r, 0, 0), Text(r, 0, 1).value_or(""));
    }
    bool Unavailable() override { return lease_.Broken(); }

  private:
    // A reference, so the lease must outlive the writer; all steps have to run on the one
    // connection that holds the transaction and its lock.
    const Lease& lease_;
};

// A statement missing from this list would compile but fail when run, as the connection would not
// know its name.
PostgresRunStore::PostgresRunStore(const std::string& address, int connections)
    : pool_(address, connections,
            {kInsertRunStatement, kRunOfStatement, kReplayStatement, kSetBestStatement,
             kCountStatement, kTopStatement, kPlayerBestStatement, kPlaceStatement, kAheadStatement,
             kFromStatement, kLockAccountStatement}) {}

StoredRun PostgresRunStore::Add(const VerifiedRun& run, long long now) {
    Lease lease(pool_);
    if (!lease.db()) return {StoredRun::Outcome::unavailable, 0};
    Writer writer(lease);
    return AddRun(writer, run, now);
}

BoardRead PostgresRunStore::Top(const BoardQuery& board, long long now, int count) {
    Lease lease(pool_);
    if (!lease.db()) return {{}, true};
    return EntriesOf(lease.Run(kTopStatement, BoardParams(KeyOf(board, now), {count})), 1);
}

PlaceRead PostgresRunStore::PlaceOf(const BoardQuery& board, const std::string& account,
                                    long long now) {
    Lease lease(pool_);
    if (!lease.db()) return {std::nullopt, true};
    const BoardKey key = KeyOf(board, now);
    // The best and the counts of one moment, whatever other processes store meanwhile.
    if (!lease.Command("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"))
        return {std::nullopt, true};
    PlaceRead read;
    PgResult best = lease.Run(kPlayerBestStatement, BoardParams(key, {account}));
    // The rank is not known before the place query has counted, so 0 is passed for now.
    BoardRead entry = EntriesOf(best, 0);
    read.unavailable = entry.unavailable;
    // A player without a best on this board gets no place, yet the read counts as available.
    if (!entry.entries.empty()) {
        const BoardEntry& e = entry.entries.front();
        const DistanceBuckets b = BucketsOf(e.distance);
        // The distance is passed with its two buckets and the upper edge of each: for b.hundred 12
        // the edge is (12 + 1) * 100 = 1300, and for b.metre 1234 it is 1235. The run id goes
        // along to place runs of equal distance.
        PgResult place = lease.Run(
            kPlaceStatement, BoardParams(key, {b.hundred, b.metre, (b.hundred + 1) * 100,
                                               PgParam::Real(e.distance), b.metre + 1, e.runId}));
        if (Rows(place) == 1)
            read.place = PlaceFrom(e, {Integer(place, 0, 0), Integer(place, 0, 1)});
        else
            read.unavailable = true;
    }
    // No path returns between BEGIN and here, because the connection goes back to the pool and its
    // next user would otherwise work inside this transaction.
    if (!lease.Command("COMMIT")) read.unavailable = true;
    // A place read before a failed commit is dropped, so callers never get both a place and the
    // unavailable mark.
    if (read.unavailable) read.place.reset();
    return read;
}

BoardRead PostgresRunStore::Around(const BoardQuery& board, const PlayerPlace& player,
                                   long long now) {
    Lease lease(pool_);
    if (!lease.db()) return {{}, true};
    const BoardKey key = KeyOf(board, now);
    const AroundCounts counts = AroundCountsOf(player.entry.rank);
    // Both queries divide the board at this same distance and run id; the text form keeps the
    // double exact, so the player's own entry is compared with its stored value and not a rounded
    // one.
    const PgParam distance = PgParam::Real(player.entry.distance);
    BoardRead ahead = EntriesOf(
        lease.Run(kAheadStatement, BoardParams(key, {distance, player.entry.runId, counts.ahead})),
        0);
    BoardRead from = EntriesOf(
        lease.Run(kFromStatement, BoardParams(key, {distance, player.entry.runId, counts.from})),
        0);
    // Both parts were ranked from 0 only provisionally; Joined is given the player's rank for the
    // whole.
    return Joined(std::move(ahead), std::move(from), player.entry.rank);
}

ReplayRead PostgresRunStore::Replay(long long runId) {
    Lease lease(pool_);
    if (!lease.db()) return {std::nullopt, true};
    // The last argument asks for binary results: as text, a bytea would arrive escaped and need
    // decoding.
    PgResult r = lease.Run(kReplayStatement, {runId}, true);
    if (!Succeeded(r)) return {std::nullopt, true};
    // An unknown run is a proper answer, kept apart from the failed read above.
    if (Rows(r) != 1) return {};
    return {Text(r, 0, 0), false};
}

}  // namespace server
