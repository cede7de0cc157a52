#include "PostgresRecordStore.h"

#include <libpq-fe.h>

#include <array>
#include <cstdlib>

namespace server {

namespace {

// Each entry brings the schema from the version before it to its own number.
constexpr const char* kMigrations[] = {
    // 1: the accounts, records that only move forward, tokens revoked per account.
    "CREATE TABLE players("
    " signin_method TEXT NOT NULL,"
    " social_id TEXT NOT NULL,"
    " name TEXT, email TEXT, contact TEXT, record TEXT,"
    " revision BIGINT NOT NULL DEFAULT 0,"
    " token_generation BIGINT NOT NULL DEFAULT 0,"
    " updated TIMESTAMPTZ NOT NULL DEFAULT now(),"
    " PRIMARY KEY(signin_method, social_id))",
};
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));
// The advisory lock the processes of one database migrate under ("hilldash" in ASCII).
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(6854396125012328)";

struct Prepared {
    const char* name;
    const char* sql;
};
constexpr Prepared kLogin = {"login",
                             "INSERT INTO players(signin_method, social_id, name, email, contact)"
                             " VALUES($1, $2, $3, $4, $5)"
                             " ON CONFLICT(signin_method, social_id) DO UPDATE SET"
                             "  name = coalesce(excluded.name, players.name),"
                             "  email = coalesce(excluded.email, players.email),"
                             "  contact = coalesce(excluded.contact, players.contact),"
                             "  updated = now()"
                             " RETURNING name, email, contact, record, revision, token_generation"};
constexpr Prepared kSelect = {
    "select",
    "SELECT name, email, contact, record, revision, token_generation FROM players"
    " WHERE signin_method = $1 AND social_id = $2"};
// The compare-and-set: only over the revision that was read.
constexpr Prepared kUpdateRecord = {
    "update_record",
    "UPDATE players SET record = $3, revision = revision + 1,"
    "  name = coalesce($4, name), email = coalesce($5, email), contact = coalesce($6, contact),"
    "  updated = now()"
    " WHERE signin_method = $1 AND social_id = $2 AND revision = $7"};
constexpr Prepared kRevoke = {"revoke",
                              "UPDATE players SET token_generation = token_generation + 1"
                              " WHERE signin_method = $1 AND social_id = $2"};
constexpr Prepared kCount = {"count", "SELECT count(*) FROM players WHERE record IS NOT NULL"};
constexpr Prepared kStatements[] = {kLogin, kSelect, kUpdateRecord, kRevoke, kCount};

constexpr int kMaxUpdateAttempts = 100;

struct ResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

bool Command(pg_conn* db, const char* sql) {
    Result r(PQexec(db, sql));
    const auto status = PQresultStatus(r.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Runs a prepared statement with text parameters (none for SQL NULL).
Result Run(pg_conn* db, const Prepared& statement,
           const std::vector<std::optional<std::string>>& params) {
    std::vector<const char*> values;
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    return Result(PQexecPrepared(db, statement.name, static_cast<int>(values.size()), values.data(),
                                 nullptr, nullptr, 0));
}

std::optional<std::string> Text(const PGresult* r, int column) {
    if (PQgetisnull(r, 0, column)) return std::nullopt;
    return std::string(PQgetvalue(r, 0, column), static_cast<size_t>(PQgetlength(r, 0, column)));
}

PlayerRow RowOf(const PGresult* r, const std::string& method, const std::string& id) {
    PlayerRow row;
    row.signinMethod = method;
    row.socialId = id;
    row.name = Text(r, 0);
    row.email = Text(r, 1);
    row.contact = Text(r, 2);
    row.record = Text(r, 3);
    row.revision = std::atoll(PQgetvalue(r, 0, 4));
    row.tokenGeneration = std::atoll(PQgetvalue(r, 0, 5));
    return row;
}

bool Succeeded(const Result& r) {
    const auto status = PQresultStatus(r.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

// A connection taken from the pool for one operation; broken ones are made again.
class PostgresRecordStore::Lease {
  public:
    explicit Lease(PostgresRecordStore& store) : store_(store) {
        std::unique_lock lock(store.mutex_);
        ++store.waiting_;
        const bool free =
            store.returned_.wait_for(lock, kAcquireWait, [&] { return !store.idle_.empty(); });
        --store.waiting_;
        if (!free) return;  // every connection busy: the caller answers "unavailable"
        db_ = store.idle_.back();
        store.idle_.pop_back();
        taken_ = true;
        lock.unlock();
        if (db_ && PQstatus(db_) != CONNECTION_OK) {
            PQfinish(db_);
            db_ = nullptr;
        }
        if (!db_) db_ = store.Connect();
    }
    ~Lease() {
        if (!taken_) return;
        if (db_ && PQstatus(db_) != CONNECTION_OK) {
            PQfinish(db_);
            db_ = nullptr;
        }
        {
            std::lock_guard lock(store_.mutex_);
            store_.idle_.push_back(db_);
        }
        store_.returned_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    /// The connection, null when the database cannot be reached.
    pg_conn* db() const { return db_; }

  private:
    PostgresRecordStore& store_;
    pg_conn* db_ = nullptr;
    bool taken_ = false;
};

PostgresRecordStore::PostgresRecordStore(const std::string& address, int connections)
    : address_(address) {
    pg_conn* first = Connect();
    if (!first) {
        if (error_.empty()) error_ = "cannot reach the database " + address;
        return;
    }
    idle_.push_back(first);
    for (int i = 1; i < std::max(1, connections); ++i) idle_.push_back(nullptr);
    size_ = static_cast<int>(idle_.size());
}

PostgresRecordStore::~PostgresRecordStore() {
    for (pg_conn* db : idle_)
        if (db) PQfinish(db);
}

pg_conn* PostgresRecordStore::Connect() {
    pg_conn* db = PQconnectdb(address_.c_str());
    if (PQstatus(db) != CONNECTION_OK) {
        if (idle_.empty() && error_.empty())
            error_ = "cannot connect to " + address_ + ": " + PQerrorMessage(db);
        PQfinish(db);
        return nullptr;
    }
    if (!Migrate(db)) {
        if (error_.empty())
            error_ = "cannot prepare the schema: " + std::string(PQerrorMessage(db));
        PQfinish(db);
        return nullptr;
    }
    for (const Prepared& p : kStatements) {
        Result r(PQprepare(db, p.name, p.sql, 0, nullptr));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            if (error_.empty())
                error_ = "cannot prepare a statement: " + std::string(PQerrorMessage(db));
            PQfinish(db);
            return nullptr;
        }
    }
    return db;
}

bool PostgresRecordStore::Migrate(pg_conn* db) {
    if (!Command(db, "BEGIN")) return false;
    bool ok = Command(db, kMigrationLock) &&
              Command(db, "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    int version = 0;
    if (ok) {
        Result r(PQexec(db, "SELECT coalesce(max(version), 0) FROM schema_version"));
        ok = PQresultStatus(r.get()) == PGRES_TUPLES_OK;
        if (ok) version = std::atoi(PQgetvalue(r.get(), 0, 0));
    }
    for (int v = version; ok && v < kSchemaVersion; ++v) ok = Command(db, kMigrations[v]);
    if (ok && version < kSchemaVersion)
        ok = Command(db, "DELETE FROM schema_version") &&
             Command(db,
                     ("INSERT INTO schema_version VALUES(" + std::to_string(kSchemaVersion) + ")")
                         .c_str());
    return Command(db, ok ? "COMMIT" : "ROLLBACK") && ok;
}

bool PostgresRecordStore::Ready() {
    Lease lease(*this);
    return lease.db() && Command(lease.db(), "SELECT 1");
}

FoundRow PostgresRecordStore::Login(const PlayerRow& given) {
    Lease lease(*this);
    if (!lease.db()) return {std::nullopt, true};
    Result r = Run(lease.db(), kLogin,
                   {given.signinMethod, given.socialId, given.name, given.email, given.contact});
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1)
        return {std::nullopt, PQstatus(lease.db()) != CONNECTION_OK};
    return {RowOf(r.get(), given.signinMethod, given.socialId), false};
}

FoundRow PostgresRecordStore::Find(const std::string& signinMethod, const std::string& socialId) {
    Lease lease(*this);
    if (!lease.db()) return {std::nullopt, true};
    Result r = Run(lease.db(), kSelect, {signinMethod, socialId});
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        return {std::nullopt, PQstatus(lease.db()) != CONNECTION_OK};
    if (PQntuples(r.get()) != 1) return {std::nullopt, false};
    return {RowOf(r.get(), signinMethod, socialId), false};
}

SaveOutcome PostgresRecordStore::SaveRecord(const PlayerRow& given, const RecordUpdater& update) {
    Lease lease(*this);
    if (!lease.db()) return SaveOutcome::unavailable;
    const auto broken = [&] {
        return PQstatus(lease.db()) != CONNECTION_OK ? SaveOutcome::unavailable
                                                     : SaveOutcome::failed;
    };
    for (int attempt = 0; attempt < kMaxUpdateAttempts; ++attempt) {
        Result found = Run(lease.db(), kSelect, {given.signinMethod, given.socialId});
        if (PQresultStatus(found.get()) != PGRES_TUPLES_OK) return broken();
        if (PQntuples(found.get()) != 1) return SaveOutcome::unknown;
        const PlayerRow row = RowOf(found.get(), given.signinMethod, given.socialId);
        auto record = update(row.record);
        if (!record) return SaveOutcome::refused;
        Result set = Run(lease.db(), kUpdateRecord,
                         {given.signinMethod, given.socialId, *record, given.name, given.email,
                          given.contact, std::to_string(row.revision)});
        if (!Succeeded(set)) return broken();
        if (std::string(PQcmdTuples(set.get())) == "1") return SaveOutcome::saved;
        // Another push was stored since the read: decide again over it.
    }
    return SaveOutcome::failed;
}

SaveOutcome PostgresRecordStore::RevokeTokens(const std::string& signinMethod,
                                              const std::string& socialId) {
    Lease lease(*this);
    if (!lease.db()) return SaveOutcome::unavailable;
    Result r = Run(lease.db(), kRevoke, {signinMethod, socialId});
    if (!Succeeded(r)) return SaveOutcome::failed;
    return std::string(PQcmdTuples(r.get())) == "1" ? SaveOutcome::saved : SaveOutcome::unknown;
}

std::optional<long long> PostgresRecordStore::RecordsStored() {
    Lease lease(*this);
    if (!lease.db()) return std::nullopt;
    Result r = Run(lease.db(), kCount, {});
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return std::nullopt;
    return std::atoll(PQgetvalue(r.get(), 0, 0));
}

PoolUse PostgresRecordStore::Pool() {
    std::lock_guard lock(mutex_);
    return {size_ - static_cast<int>(idle_.size()), waiting_};
}

}  // namespace server
