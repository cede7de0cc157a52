// The records in one SQLite file, the default store: WAL mode with full syncs, so a write the
// server has answered survives the process being killed and the machine losing power (or,
// without a sync at each commit, only the process being killed: a power cut may lose the last
// commits, never the file). The file
// and its WAL and shared-memory files are readable by their owner only. Reads take one of a
// pool of read connections and run beside each other and beside the writes, never waiting for
// one; every write goes through the one writing connection, which commits the writes waiting
// together in one transaction (SqliteGroupCommit.h). One server process per file.
#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

#include "RecordStore.h"
#include "SqliteGroupCommit.h"

namespace server {

class SqliteRecordStore : public RecordStore {
  public:
    /// Opens (or creates) the file with connections read connections and one writing
    /// connection, which syncs the disk at each commit when syncEachCommit; check ok().
    explicit SqliteRecordStore(const std::string& path, int connections = 8,
                               bool syncEachCommit = true);
    ~SqliteRecordStore() override;
    SqliteRecordStore(const SqliteRecordStore&) = delete;
    SqliteRecordStore& operator=(const SqliteRecordStore&) = delete;

    /// Copies the store in path into the file out while it may be in use (SQLite's online
    /// backup), out readable by its owner only; "" when done, else why not.
    static std::string Backup(const std::string& path, const std::string& out);

    bool ok() const override { return writer_ && !readers_.empty(); }
    const std::string& error() const override { return error_; }
    bool Ready() override;
    FoundRow Login(const PlayerRow& given) override;
    FoundRow Find(const std::string& signinMethod, const std::string& socialId) override;
    SaveOutcome SaveRecord(const PlayerRow& given, const RecordUpdater& update) override;
    SaveOutcome RevokeTokens(const std::string& signinMethod, const std::string& socialId) override;
    std::optional<long long> RecordsStored() override;
    PoolUse Pool() override;

  private:
    class Lease;
    SqliteConnection* Acquire();
    void Release(SqliteConnection* connection);
    std::unique_ptr<SqliteConnection> OpenConnection(const std::string& path, bool writer,
                                                     bool syncEachCommit = true);

    std::string error_;
    std::unique_ptr<SqliteGroupCommit> writer_;
    std::vector<std::unique_ptr<SqliteConnection>> readers_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<SqliteConnection*> idle_;
    int waiting_ = 0;
};

}  // namespace server
