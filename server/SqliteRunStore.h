// The verified runs and their boards in the server's SQLite file (beside the records, WAL with
// full syncs): one connection under a lock, its statements prepared once; every run stored in
// one write transaction.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "RunStore.h"
#include "SqliteStatement.h"

struct sqlite3;

namespace server {
struct RunQuery;
}

namespace server {

class SqliteRunStore : public RunStore {
  public:
    /// Opens (or creates) the runs and boards in the database file at path; check ok().
    explicit SqliteRunStore(const std::string& path);
    ~SqliteRunStore() override;
    SqliteRunStore(const SqliteRunStore&) = delete;
    SqliteRunStore& operator=(const SqliteRunStore&) = delete;

    bool ok() const override { return db_ != nullptr; }
    const std::string& error() const override { return error_; }
    StoredRun Add(const VerifiedRun& run, long long now) override;
    BoardRead Top(const BoardQuery& board, long long now, int count = kTop) override;
    PlaceRead PlaceOf(const BoardQuery& board, const std::string& account, long long now) override;
    BoardRead Around(const BoardQuery& board, const PlayerPlace& place, long long now) override;
    ReplayRead Replay(long long runId) override;

  private:
    class Writer;
    class Finished;
    /// The prepared statement of query, reset and its bindings cleared.
    SqliteStatement& Prepared(const RunQuery& query);
    /// Up to count entries of statement (bound already), ranked from first on.
    BoardRead Entries(SqliteStatement& statement, long long first);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string error_;
    std::map<const char*, std::unique_ptr<SqliteStatement>> prepared_;
};

}  // namespace server
