// How a run is stored, whatever the back end: in one transaction that also serialises the
// account's runs, the run is inserted under its unique fingerprint (none when it is there
// already: the earlier one answers), then on each of its six boards it replaces the account's
// best when it goes farther, and the board's counts of players per bucket move with it. A
// back end gives the steps (RunWriter); AddRun puts them in order.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "RunStore.h"

namespace server {

/// The steps of storing a run in one back end's transaction; each false (or none) on failure.
class RunWriter {
  public:
    virtual ~RunWriter() = default;

    /// Begins the transaction, in which no other run of account is stored at the same time.
    virtual bool Begin(const std::string& account) = 0;
    /// Inserts run; its id, 0 when a run of its fingerprint is stored already.
    virtual std::optional<long long> Insert(const VerifiedRun& run, long long now) = 0;
    /// Reads the account's best distance on board into best (none when it has none).
    virtual bool Best(const BoardKey& board, const std::string& account,
                      std::optional<double>& best) = 0;
    /// Makes run the account's best on board.
    virtual bool SetBest(const BoardKey& board, const std::string& account, double distance,
                         long long run) = 0;
    /// Adds change.players to the count of its bucket.
    virtual bool Count(const CountChange& change) = 0;
    virtual bool Commit() = 0;
    virtual void Rollback() = 0;
    /// The stored run of fingerprint and the account that sent it.
    virtual std::optional<std::pair<long long, std::string>> Earlier(
        const std::string& fingerprint) = 0;
    /// True when the last failure was the database being away (or busy), not a fault.
    virtual bool Unavailable() = 0;
};

/// Stores run, sent at unix second now, through writer.
StoredRun AddRun(RunWriter& writer, const VerifiedRun& run, long long now);

}  // namespace server
