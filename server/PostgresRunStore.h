// The verified runs and their boards in the server's PostgreSQL database, beside the records:
// a pool of connections of its own with its statements prepared, every run stored in one
// transaction that holds an advisory lock on its account (two processes storing runs of one
// player at once never count them from the same best) and takes its count rows in one fixed
// order. A player's place is read in one snapshot. While the database cannot be reached,
// operations answer "unavailable".
#pragma once

#include "PostgresPool.h"
#include "RunStore.h"

namespace server {

class PostgresRunStore : public RunStore {
  public:
    /// Connects to address with up to connections connections; check ok().
    PostgresRunStore(const std::string& address, int connections);

    bool ok() const override { return pool_.ok(); }
    const std::string& error() const override { return pool_.error(); }
    StoredRun Add(const VerifiedRun& run, long long now) override;
    BoardRead Top(const BoardQuery& board, long long now, int count = kTop) override;
    PlaceRead PlaceOf(const BoardQuery& board, const std::string& account, long long now) override;
    BoardRead Around(const BoardQuery& board, const PlayerPlace& place, long long now) override;
    ReplayRead Replay(long long runId) override;

  private:
    class Writer;
    PostgresPool pool_;
};

}  // namespace server
