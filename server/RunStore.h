// The verified runs and the boards made of them. Every run stored here was driven again by a
// verifier and came out as it claimed; it is kept with its replay under the account that
// sent it, once (a run is known by its driving: the same inputs from the same set-up; a
// unique key, so two server processes given the same run at once store it once). A board is
// one stage, over all cars or one car, all-time, this week (from Monday 00:00 UTC) or today
// (from 00:00 UTC); it ranks each player once, by the farthest of their runs in it (an
// earlier run first on a tie). Each board's best runs are kept ranked in an index of their
// own, so a board's top reads a hundred index rows whatever the number of runs; and how many
// players each board holds per distance bucket (a hundred metres, and a metre) is kept with
// them in the run's transaction, so a player's place is counted exactly from a few hundred
// rows: the buckets ahead, and the players in their own metre. Two back ends behind this one
// interface, as for the records: the server's SQLite file and its PostgreSQL database.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    enum class Outcome { stored, again, taken, unavailable, failed } outcome = Outcome::failed;
    long long runId = 0;  ///< the run as stored (the earlier one when sent again)
};

/// Entries read from a board, or that they could not be read now.
struct BoardRead {
    std::vector<BoardEntry> entries;
    bool unavailable = false;  ///< the database cannot be read now
};

/// A player's place, none when they have no run there, or that it could not be read now.
struct PlaceRead {
    std::optional<PlayerPlace> place;
    bool unavailable = false;
};

/// A stored run's replay file, none for no such run, or that it could not be read now.
struct ReplayRead {
    std::optional<std::string> bytes;
    bool unavailable = false;
};

class RunStore {
  public:
    /// Entries at most on a board's top, and around a player.
    static constexpr int kTop = 100;
    static constexpr int kAround = 10;

    virtual ~RunStore() = default;

    /// True when the store opened; error() says why not.
    virtual bool ok() const = 0;
    virtual const std::string& error() const = 0;

    /// Stores run, sent at unix second now, and puts it on the boards it leads its player
    /// on; committed before it returns. A run already stored is not stored again: again
    /// when it is the same account's, taken when another account sent it first.
    virtual StoredRun Add(const VerifiedRun& run, long long now) = 0;
    /// The top of a board as it stands at unix second now.
    virtual BoardRead Top(const BoardQuery& board, long long now, int count = kTop) = 0;
    /// The account's place on a board.
    virtual PlaceRead PlaceOf(const BoardQuery& board, const std::string& account,
                              long long now) = 0;
    /// The entries around a player's place: up to kAround, from up to kAround / 2 ranks
    /// above it (fewer near the top).
    virtual BoardRead Around(const BoardQuery& board, const PlayerPlace& place, long long now) = 0;
    /// The replay file of a stored run.
    virtual ReplayRead Replay(long long runId) = 0;
};

/// The run store db names (a PostgreSQL address, else an SQLite file), with up to connections
/// connections. Check ok().
std::unique_ptr<RunStore> OpenRunStore(const std::string& db, int connections);

/// Unix second of the start of the period that holds now (UTC): 0 for all time, Monday
/// 00:00 for a week, 00:00 for a day.
long long PeriodStart(Period period, long long now);

/// One board as the store keeps it: car -1 for every car, and its period's start.
struct BoardKey {
    int stage = 0;
    int car = -1;
    int period = 0;
    long long start = 0;
    auto operator<=>(const BoardKey&) const = default;
};
/// The board a query reads at unix second now.
BoardKey KeyOf(const BoardQuery& board, long long now);
/// The six boards a run sent at now goes on: its stage over every car and its own car, each
/// all-time, this week and today.
std::array<BoardKey, 6> BoardsOf(const VerifiedRun& run, long long now);

/// The distance buckets a board counts its players in: a hundred metres, and a metre.
struct DistanceBuckets {
    long long hundred = 0;
    long long metre = 0;
};
DistanceBuckets BucketsOf(double distance);

/// One change to a board's count of players in a bucket (level 0: metres, 1: hundreds).
struct CountChange {
    BoardKey board;
    int level = 0;
    long long bucket = 0;
    long long players = 0;
    auto operator<=>(const CountChange&) const = default;
};
/// What moving a player's best on board from before (none: a new player) to after changes in
/// its counts.
void MoveInCounts(std::vector<CountChange>& changes, const BoardKey& board,
                  std::optional<double> before, double after);
/// The changes summed per bucket, zero sums dropped, in one fixed order (so two stores at
/// once take the count rows' locks in the same order and never wait on each other in a ring).
std::vector<CountChange> Netted(std::vector<CountChange> changes);

/// Where the board holds a player's best: the counts that locate it.
struct PlaceCounts {
    long long ahead = 0;    ///< players ranked before them
    long long players = 0;  ///< players on the board
};
/// The place of a count.
PlayerPlace PlaceFrom(const BoardEntry& best, const PlaceCounts& counts);
/// How many entries around a player at rank are read ahead of them, and from them on.
struct AroundCounts {
    long long ahead = 0;
    long long from = 0;
};
AroundCounts AroundCountsOf(long long rank);
/// The entries around a player at rank: those ahead of them (nearest first) and from them on,
/// in rank order with their ranks.
BoardRead Joined(BoardRead ahead, BoardRead from, long long rank);

}  // namespace server
