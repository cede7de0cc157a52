// The records in one SQLite file, the default store: WAL mode with full syncs, so a write the
// server has answered survives the process being killed and the machine losing power. The file
// and its WAL and shared-memory files are readable by their owner only. A few connections
// shared by the request threads: reads run beside each other and beside a write. One server
// process per file.
#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

#include "RecordStore.h"

struct sqlite3;

namespace server {

class SqliteRecordStore : public RecordStore {
  public:
    /// Opens (or creates) the file with up to connections connections; check ok().
    explicit SqliteRecordStore(const std::string& path, int connections = 8);
    ~SqliteRecordStore() override;
    SqliteRecordStore(const SqliteRecordStore&) = delete;
    SqliteRecordStore& operator=(const SqliteRecordStore&) = delete;

    /// Copies the store in path into the file out while it may be in use (SQLite's online
    /// backup), out readable by its owner only; "" when done, else why not.
    static std::string Backup(const std::string& path, const std::string& out);

    bool ok() const override { return !all_.empty(); }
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
    sqlite3* Acquire();
    void Release(sqlite3* db);
    sqlite3* OpenConnection(const std::string& path);

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<sqlite3*> idle_;
    std::vector<sqlite3*> all_;
    int waiting_ = 0;
    std::string error_;
};

}  // namespace server
