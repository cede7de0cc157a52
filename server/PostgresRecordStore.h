// The records in a PostgreSQL database, through libpq: a pool of connections (each with the
// store's statements prepared), the schema created and migrated by the server itself under an
// advisory lock (several server processes may start at once), values always bound as
// parameters. The address is a libpq connection URI (postgresql://USER@HOST:PORT/DB, with
// "?sslmode=verify-full" and the like for TLS); the password comes from PGPASSWORD or a
// password file (PGPASSFILE, ~/.pgpass), never from the address. A connection that breaks is
// made again at its next use; while the database cannot be reached, or no connection comes
// free within a few seconds, operations answer "unavailable".
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "RecordStore.h"

struct pg_conn;

namespace server {

class PostgresRecordStore : public RecordStore {
  public:
    /// How long a request waits for a free connection.
    static constexpr std::chrono::seconds kAcquireWait{3};

    /// Connects to address with up to connections connections; check ok().
    PostgresRecordStore(const std::string& address, int connections);
    ~PostgresRecordStore() override;

    bool ok() const override { return error_.empty(); }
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
    pg_conn* Connect();
    bool Migrate(pg_conn* db);

    std::string address_;
    std::string error_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<pg_conn*> idle_;  // null: a slot whose connection is to be made
    int size_ = 0;
    int waiting_ = 0;
};

}  // namespace server
