/*
 * Stores a verified run through the steps of a RunWriter and turns each way it can end into a
 * StoredRun outcome. AddRun begins, inserts, ranks and commits; a step that fails leads to a
 * rollback, and a fingerprint stored before is answered from the earlier run.
 */
#include "RunWriter.h"

#include <vector>

namespace server {

namespace {

using Outcome = StoredRun::Outcome;

// Puts the stored run on each board it leads its player on; false on a failure.
bool Rank(RunWriter& writer, const VerifiedRun& run, long long runId, long long now) {
    // Gathered over all boards and written after the loop, so that Netted sees the changes
    // together.
    std::vector<CountChange> changes;
    for (const BoardKey& board : BoardsOf(run, now)) {
        std::optional<double> best;
        // A false return is a failed read; an account with no best yet returns true and leaves
        // best empty.
        if (!writer.Best(board, run.account, best)) return false;
        // On a tie the earlier run keeps its place.
        if (best && *best >= run.distance) continue;
        if (!writer.SetBest(board, run.account, run.distance, runId)) return false;
        MoveInCounts(changes, board, best, run.distance);
    }
    for (const CountChange& change : Netted(std::move(changes)))
        if (!writer.Count(change)) return false;
    return true;
}

// The same account sending the run again gets "again", another account "taken"; both carry the
// earlier run's id.
StoredRun Earlier(RunWriter& writer, const VerifiedRun& run) {
    const auto earlier = writer.Earlier(run.fingerprint);
    if (!earlier) return {writer.Unavailable() ? Outcome::unavailable : Outcome::failed, 0};
    return {earlier->second == run.account ? Outcome::again : Outcome::taken, earlier->first};
}

}  // namespace

StoredRun AddRun(RunWriter& writer, const VerifiedRun& run, long long now) {
    const auto failed = [&] {
        // Asked before Rollback, which is itself a call to the back end and could change what the
        // last failure was.
        const bool away = writer.Unavailable();
        writer.Rollback();
        return StoredRun{away ? Outcome::unavailable : Outcome::failed, 0};
    };
    // Rollback follows even a failed Begin, so a back end must accept it with no transaction open.
    if (!writer.Begin(run.account)) return failed();
    const auto runId = writer.Insert(run, now);
    if (!runId) return failed();
    if (*runId == 0) {
        writer.Rollback();
        return Earlier(writer, run);
    }
    // Commit is reached only when every board and count was written.
    if (!Rank(writer, run, *runId, now) || !writer.Commit()) return failed();
    return {Outcome::stored, *runId};
}

}  // namespace server
