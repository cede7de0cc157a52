// The verified runs and the boards made of them. Every run stored here was driven again by a
// verifier and came out as it claimed; it is kept with its replay under the account that
// sent it, once (a run is known by its driving: the same inputs from the same set-up). A
// board is one stage, over all cars or one car, all-time, this week (from Monday 00:00 UTC)
// or today (from 00:00 UTC); it ranks each player once, by the farthest of their runs in it
// (an earlier run first on a tie). Each board's best runs are kept ranked in an index of their
// own, updated as a run is stored, so a board's top reads a hundred index rows whatever the
// number of runs. Every board query of the server is here. SQLite (WAL, full syncs) in the
// server's database file, values always bound as parameters, one connection under a lock.
#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace server {

/// A verified run to store.
struct VerifiedRun {
    std::string fingerprint;  ///< what the run is known by: its set-up and inputs, hashed
    std::string account;      ///< the account that sent it ("Facebook:1234")
    std::string name;         ///< the name shown for it (bounded already)
    int stage = 0;
    int car = 0;
    std::array<int, 5> tuning = {};
    std::string ending;
    double distance = 0;  ///< metres
    int coins = 0;
    int steps = 0;
    std::string replay;  ///< the replay file's bytes
};

/// Which runs a board ranks.
enum class Period { all = 0, week = 1, day = 2 };

struct BoardQuery {
    int stage = 0;
    std::optional<int> car;  ///< none: every car
    Period period = Period::all;
};

/// One place on a board.
struct BoardEntry {
    long long rank = 0;
    std::string name;
    double distance = 0;
    int car = 0;
    long long runId = 0;
};

/// A player's own place on a board.
struct PlayerPlace {
    BoardEntry entry;
    double percentile = 0;  ///< the share of the board's players at or behind them, per cent
};

/// What became of a run to store.
struct StoredRun {
    enum class Outcome { stored, again, taken, failed } outcome = Outcome::failed;
    long long runId = 0;  ///< the run as stored (the earlier one when sent again)
};

class RunStore {
  public:
    /// Entries at most on a board's top, and around a player.
    static constexpr int kTop = 100;
    static constexpr int kAround = 10;

    /// Opens (or creates) the runs and boards in the database file at path; check ok().
    explicit RunStore(const std::string& path);
    ~RunStore();
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;

    bool ok() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }

    /// Stores run, sent at unix second now, and puts it on the boards it leads its player
    /// on; committed before it returns. A run already stored is not stored again: again
    /// when it is the same account's, taken when another account sent it first.
    StoredRun Add(const VerifiedRun& run, long long now);
    /// The top of a board as it stands at unix second now.
    std::vector<BoardEntry> Top(const BoardQuery& board, long long now, int count = kTop);
    /// The account's place on a board, none when it has no run there.
    std::optional<PlayerPlace> PlaceOf(const BoardQuery& board, const std::string& account,
                                       long long now);
    /// The entries around a place: up to kAround, from a few ranks above it.
    std::vector<BoardEntry> Around(const BoardQuery& board, long long rank, long long now);
    /// The replay file of a stored run, none when there is no such run.
    std::optional<std::string> Replay(long long runId);

  private:
    bool Exec(const char* sql);
    bool Insert(const VerifiedRun& run, long long now, long long& runId);
    bool Rank(const VerifiedRun& run, long long runId, long long now);
    std::optional<long long> RunOf(const std::string& fingerprint, std::string& account);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string error_;
};

/// Unix second of the start of the period that holds now (UTC): 0 for all time, Monday
/// 00:00 for a week, 00:00 for a day.
long long PeriodStart(Period period, long long now);

}  // namespace server
