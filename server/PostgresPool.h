// The connections of one of the server's stores to its PostgreSQL database, through libpq: a
// pool of a fixed number of slots, each connection made when first needed with the database's
// schema brought to this server's version (PostgresSchema.h) and the store's statements
// prepared on it. A connection that breaks is made again at its next use. While the database
// cannot be reached, or no connection comes free within kAcquireWait, a lease holds none and
// the store answers "unavailable" rather than hanging. Values always go as parameters.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "RecordStore.h"

struct pg_conn;
struct pg_result;

namespace server {

/// A statement prepared on every connection of a pool.
struct PreparedStatement {
    const char* name;  ///< its name on the connection
    const char* sql;   ///< $1, $2, ... for its parameters
};

struct PgResultFree {
    void operator()(pg_result* result) const;
};
/// A statement's result, cleared with its scope.
using PgResult = std::unique_ptr<pg_result, PgResultFree>;

/// One parameter of a statement: a text, raw bytes (for a bytea), or NULL.
struct PgParam {
    PgParam(std::string text) : value(std::move(text)) {}
    PgParam(const char* text) : value(text) {}
    PgParam(std::optional<std::string> text) : value(std::move(text)) {}
    PgParam(long long number) : value(std::to_string(number)) {}
    PgParam(int number) : value(std::to_string(number)) {}
    /// A double in a text that reads back as the same double.
    static PgParam Real(double number);
    static PgParam Bytes(std::string bytes);

    std::optional<std::string> value;
    bool binary = false;
};

class PostgresPool {
  public:
    /// How long a request waits for a free connection.
    static constexpr std::chrono::seconds kAcquireWait{3};

    /// A pool of connections slots to address, statements prepared on each; check ok().
    PostgresPool(std::string address, int connections, std::vector<PreparedStatement> statements);
    ~PostgresPool();
    PostgresPool(const PostgresPool&) = delete;
    PostgresPool& operator=(const PostgresPool&) = delete;

    /// True when the first connection was made; error() says why not.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    /// How its connections are used now.
    PoolUse Use();

    /// A connection taken from the pool for one operation (none when there is none to have).
    class Lease {
      public:
        explicit Lease(PostgresPool& pool);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        /// The connection, null when the database cannot be reached.
        pg_conn* db() const { return db_; }
        /// True when the connection was lost (the database went away).
        bool Broken() const;
        /// Runs a prepared statement; binaryResult reads every column as raw bytes.
        PgResult Run(const PreparedStatement& statement, const std::vector<PgParam>& params,
                     bool binaryResult = false) const;
        /// Runs plain SQL without parameters; true when it succeeded.
        bool Command(const char* sql) const;

      private:
        PostgresPool& pool_;
        pg_conn* db_ = nullptr;
        bool taken_ = false;
    };

  private:
    pg_conn* Connect();

    std::string address_;
    std::vector<PreparedStatement> statements_;
    std::string error_;
    std::atomic<bool> migrated_{false};
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<pg_conn*> idle_;  // null: a slot whose connection is to be made
    int size_ = 0;
    int waiting_ = 0;
};

/// True when result is a success (a command done or rows returned).
bool Succeeded(const PgResult& result);
/// The rows of result (0 for a failure).
int Rows(const PgResult& result);
/// The value at row, column as text; none for NULL.
std::optional<std::string> Text(const PgResult& result, int row, int column);
/// The value at row, column as a number (0 for NULL).
long long Integer(const PgResult& result, int row, int column);
double Real(const PgResult& result, int row, int column);
/// The number of rows a command changed.
long long Changed(const PgResult& result);

}  // namespace server
