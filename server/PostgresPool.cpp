/*
 * Lends libpq connections to the stores' operations and runs their prepared statements. A Lease
 * takes a slot from the idle list under the mutex, connects outside it when the slot has no live
 * connection, and puts the slot back when it ends. A null entry in the list is a slot still to be
 * connected, so a lost connection never shrinks the pool. Failures reach the callers as a null
 * connection or an unsuccessful result, not as exceptions of the pool's own.
 */
#include "PostgresPool.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>

#include "PostgresSchema.h"

namespace server {

void PgResultFree::operator()(pg_result* result) const {
    PQclear(result);
}

// Seventeen significant digits are enough to tell any two doubles apart: 0.1 goes out as
// 0.10000000000000001. The longest such text, with sign, point and exponent, fits the 32 bytes.
PgParam PgParam::Real(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", number);
    return PgParam(std::string(text));
}

PgParam PgParam::Bytes(std::string bytes) {
    PgParam param(std::move(bytes));
    param.binary = true;
    return param;
}

// A null result, which libpq gives when it cannot even send a command, has the status of a fatal
// error and so counts as a failure here.
bool Succeeded(const PgResult& result) {
    const auto status = PQresultStatus(result.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

int Rows(const PgResult& result) {
    return PQresultStatus(result.get()) == PGRES_TUPLES_OK ? PQntuples(result.get()) : 0;
}

// The length comes from libpq, not from a terminating zero, so raw bytes read in binary format
// keep their embedded zeros.
std::optional<std::string> Text(const PgResult& result, int row, int column) {
    if (PQgetisnull(result.get(), row, column)) return std::nullopt;
    return std::string(PQgetvalue(result.get(), row, column),
                       static_cast<size_t>(PQgetlength(result.get(), row, column)));
}

long long Integer(const PgResult& result, int row, int column) {
    return std::atoll(PQgetvalue(result.get(), row, column));
}

double Real(const PgResult& result, int row, int column) {
    return std::strtod(PQgetvalue(result.get(), row, column), nullptr);
}

long long Changed(const PgResult& result) {
    return std::atoll(PQcmdTuples(result.get()));
}

// When the wait times out, taken_ stays false, and the destructor then returns no slot that was
// never taken.
PostgresPool::Lease::Lease(PostgresPool& pool) : pool_(pool) {
    std::unique_lock lock(pool.mutex_);
    ++pool.waiting_;
    const bool free =
        pool.returned_.wait_for(lock, kAcquireWait, [&] { return !pool.idle_.empty(); });
    --pool.waiting_;
    if (!free) return;  // every connection busy: the caller answers "unavailable"
    db_ = pool.idle_.back();
    pool.idle_.pop_back();
    taken_ = true;
    // Connecting can take long; holding the mutex meanwhile would block the other leases,
    // including those only giving a slot back.
    lock.unlock();
    if (db_ && PQstatus(db_) != CONNECTION_OK) {
        PQfinish(db_);
        db_ = nullptr;
    }
    if (!db_) db_ = pool.Connect();
}

PostgresPool::Lease::~Lease() {
    if (!taken_) return;
    // The slot goes back even when its connection is lost: as null, which makes the next lease
    // that takes it connect again.
    if (db_ && PQstatus(db_) != CONNECTION_OK) {
        PQfinish(db_);
        db_ = nullptr;
    }
    {
        std::lock_guard lock(pool_.mutex_);
        pool_.idle_.push_back(db_);
    }
    pool_.returned_.notify_one();
}

bool PostgresPool::Lease::Broken() const {
    return !db_ || PQstatus(db_) != CONNECTION_OK;
}

PgResult PostgresPool::Lease::Run(const PreparedStatement& statement,
                                  const std::vector<PgParam>& params, bool binaryResult) const {
    // The values are pointers into params, not copies; that holds because PQexecPrepared finishes
    // before Run returns. A null pointer sends SQL NULL, and libpq heeds the lengths only for
    // binary parameters.
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const PgParam& p : params) {
        values.push_back(p.value ? p.value->data() : nullptr);
        lengths.push_back(p.value ? static_cast<int>(p.value->size()) : 0);
        formats.push_back(p.binary ? 1 : 0);
    }
    return PgResult(PQexecPrepared(db_, statement.name, static_cast<int>(values.size()),
                                   values.data(), lengths.data(), formats.data(),
                                   binaryResult ? 1 : 0));
}

bool PostgresPool::Lease::Command(const char* sql) const {
    return Succeeded(PgResult(PQexec(db_, sql)));
}

PostgresPool::PostgresPool(std::string address, int connections,
                           std::vector<PreparedStatement> statements)
    : address_(std::move(address)), statements_(std::move(statements)) {
    // One connection is made at once to prove the address, schema and statements. With connections
    // at 8 the list then holds it and seven nulls; 0 or less still gives one slot. size_ is set
    // last, because Connect records an error only while it is 0.
    pg_conn* first = Connect();
    if (!first) {
        if (error_.empty()) error_ = "cannot reach the database " + address_;
        return;
    }
    idle_.push_back(first);
    for (int i = 1; i < std::max(1, connections); ++i) idle_.push_back(nullptr);
    size_ = static_cast<int>(idle_.size());
}

// Only idle connections are closed here, so every lease must have ended before the pool does.
PostgresPool::~PostgresPool() {
    for (pg_conn* db : idle_)
        if (db) PQfinish(db);
}

// Only the first connection's failure is the pool's: a later one is the database away now.
pg_conn* PostgresPool::Connect() {
    pg_conn* db = PQconnectdb(address_.c_str());
    if (PQstatus(db) != CONNECTION_OK) {
        if (size_ == 0 && error_.empty())
            error_ = "cannot connect to " + address_ + ": " + PQerrorMessage(db);
        // PQconnectdb returns an object even when it fails, and it must be freed. The error text
        // belongs to it, so it is copied first.
        PQfinish(db);
        return nullptr;
    }
    // The schema's "already exists, skipping" notices are no news to the operator.
    PQsetNoticeProcessor(
        db, [](void*, const char*) {}, nullptr);
    // Once per pool: the schema stays when the database goes away and comes back, and each
    // migration waits for the lock every process of the database migrates under (a burst of
    // new connections would queue behind it one by one).
    if (!migrated_ && !MigratePostgresSchema(db)) {
        if (size_ == 0 && error_.empty())
            error_ = "cannot prepare the schema: " + std::string(PQerrorMessage(db));
        PQfinish(db);
        return nullptr;
    }
    migrated_ = true;
    for (const PreparedStatement& p : statements_) {
        // Prepared statements live in the database session, so each new connection needs them
        // again. The server infers the parameter types from the SQL.
        PgResult r(PQprepare(db, p.name, p.sql, 0, nullptr));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            if (size_ == 0 && error_.empty())
                error_ = "cannot prepare a statement: " + std::string(PQerrorMessage(db));
            PQfinish(db);
            return nullptr;
        }
    }
    return db;
}

PoolUse PostgresPool::Use() {
    std::lock_guard lock(mutex_);
    // With 8 slots and 5 idle, 3 are in use; a lease that failed to connect still counts until it
    // ends.
    return {size_ - static_cast<int>(idle_.size()), waiting_};
}

}  // namespace server
