// The records in a PostgreSQL database, through libpq: a pool of connections (each with the
// store's statements prepared), the schema created and migrated by the server itself under an
// advisory lock (several server processes may start at once), values always bound as
// parameters. The address is a libpq connection URI (postgresql://USER@HOST:PORT/DB, with
// "?sslmode=verify-full" and the like for TLS); the password comes from PGPASSWORD or a
// password file (PGPASSFILE, ~/.pgpass), never from the address. A connection that breaks is
// made again at its next use; while the database cannot be reached, or no connection comes
// free within a few seconds, operations answer "unavailable".
#pragma once

#include "PostgresPool.h"
#include "RecordStore.h"

namespace server {

class PostgresRecordStore : public RecordStore {
  public:
    /// Connects to address with up to connections connections; check ok().
    PostgresRecordStore(const std::string& address, int connections);

    bool ok() const override { return pool_.ok(); }
    const std::string& error() const override { return pool_.error(); }
    bool Ready() override;
    FoundRow Login(const PlayerRow& given) override;
    FoundRow Find(const std::string& signinMethod, const std::string& socialId) override;
    SaveOutcome SaveRecord(const PlayerRow& given, const RecordUpdater& update) override;
    SaveOutcome RevokeTokens(const std::string& signinMethod, const std::string& socialId) override;
    std::optional<long long> RecordsStored() override;
    PoolUse Pool() override;

  private:
    PostgresPool pool_;
};

}  // namespace server
