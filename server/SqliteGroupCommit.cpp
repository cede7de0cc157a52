#include "SqliteGroupCommit.h"

#include <algorithm>

#include "SqliteSchema.h"

namespace server {

namespace {

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

SqliteGroupCommit::SqliteGroupCommit(std::unique_ptr<SqliteConnection> connection)
    : connection_(std::move(connection)) {}

bool SqliteGroupCommit::Commit(const Write& write, bool* busy) {
    Pending self;
    self.write = &write;
    std::future<Turn> turn = self.turn.get_future();
    bool lead = false;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&self);
        lead = !leading_;
        leading_ = true;
    }
    Turn t = lead ? Turn::lead : turn.get();
    if (t == Turn::lead) t = Lead(&self);
    if (busy) *busy = t == Turn::busy;
    return t == Turn::committed;
}

int SqliteGroupCommit::Waiting() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

SqliteGroupCommit::Turn SqliteGroupCommit::Lead(Pending* self) {
    Turn mine = Turn::failed;
    std::vector<Pending*> batch;
    // Self waits in the queue when it takes the lead: the first batch holds it.
    for (int round = 0;; ++round) {
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) {
                leading_ = false;
                return mine;
            }
            if (round > kBatchesPerLead) {
                queue_.front()->turn.set_value(Turn::lead);
                return mine;
            }
            batch.swap(queue_);
        }
        const std::vector<Turn> outcomes = CommitBatch(batch);
        for (size_t i = 0; i < batch.size(); ++i) {
            if (batch[i] == self)
                mine = outcomes[i];
            else
                batch[i]->turn.set_value(outcomes[i]);
        }
        batch.clear();
    }
}

std::vector<SqliteGroupCommit::Turn> SqliteGroupCommit::CommitBatch(
    const std::vector<Pending*>& batch) {
    sqlite3* db = connection_->db();
    std::vector<bool> ok(batch.size(), false);
    // The first write of the transaction open now: the writes from it on stand or fall with
    // its commit.
    size_t open = 0;
    bool began = Exec(db, "BEGIN IMMEDIATE");
    for (size_t i = 0; i < batch.size() && began; ++i) {
        ok[i] = (*batch[i]->write)(*connection_);
        // A few failures (a full disk, an I/O error) roll the whole transaction back: the
        // writes before it are lost with it, the ones after go into a new one.
        if (sqlite3_get_autocommit(db)) {
            std::fill(ok.begin() + static_cast<long>(open), ok.begin() + static_cast<long>(i) + 1,
                      false);
            open = i + 1;
            began = Exec(db, "BEGIN IMMEDIATE");
        }
    }
    // A transaction that cannot begin or commit for a lock held elsewhere fails its writes as
    // busy: they may be sent again.
    bool busy = !began && Busy(db);
    if (began && !Exec(db, "COMMIT")) {
        busy = Busy(db);
        std::fill(ok.begin() + static_cast<long>(open), ok.end(), false);
        Exec(db, "ROLLBACK");
    }
    std::vector<Turn> turns;
    for (const bool committed : ok)
        turns.push_back(committed ? Turn::committed : busy ? Turn::busy : Turn::failed);
    return turns;
}

}  // namespace server
