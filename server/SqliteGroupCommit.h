// The one connection that writes to the server's SQLite file. The writes that request threads
// hand it while a transaction commits wait for the next one, so a batch of them shares one
// transaction and one sync of the disk. No thread of its own: the first request to find no
// commit running leads, commits every write waiting (its own among them) and a few batches
// more while it is on the processor, then hands the lead to the first write still waiting.
// Each caller is answered only once its batch is committed: an answered write is as durable
// as the connection's synchronous setting makes a commit. A write whose statement fails drops
// out of its batch alone.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "SqliteConnection.h"

namespace server {

class SqliteGroupCommit {
  public:
    /// Runs inside its batch's transaction; false when its statement failed.
    using Write = std::function<bool(SqliteConnection&)>;

    /// Batches after its own that a leading request commits before it hands the lead on.
    static constexpr int kBatchesPerLead = 4;

    /// Writes through connection.
    explicit SqliteGroupCommit(std::unique_ptr<SqliteConnection> connection);
    SqliteGroupCommit(const SqliteGroupCommit&) = delete;
    SqliteGroupCommit& operator=(const SqliteGroupCommit&) = delete;

    /// Runs write in the next batch; true when it succeeded and its batch is committed. busy
    /// (when given) tells a failure because another connection held the file past the busy
    /// wait: the write may be sent again.
    bool Commit(const Write& write, bool* busy = nullptr);
    /// How many writes wait for their batch now.
    int Waiting();

  private:
    enum class Turn { committed, failed, busy, lead };
    // Each caller is woken alone (not all of them on one lock).
    struct Pending {
        const Write* write = nullptr;
        std::promise<Turn> turn;
    };
    /// Commits batches while self leads; self's own outcome.
    Turn Lead(Pending* self);
    /// The outcome of each write of batch, in its order.
    std::vector<Turn> CommitBatch(const std::vector<Pending*>& batch);

    std::unique_ptr<SqliteConnection> connection_;
    std::mutex mutex_;
    std::vector<Pending*> queue_;
    bool leading_ = false;  // a request commits (or has been handed the lead)
};

}  // namespace server
