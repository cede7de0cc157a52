// What the screens ask of the game server's checked boards: the top ten and the player's place
// on a stage (over every car, or with one car), the copy kept from the last fetch with the
// time it was fetched, the player's rank on a stage, and racing the ghost of a board's record.
// Answers arrive later, on the main thread; onBoardsChanged is raised each time a copy or a
// rank changes, or a fetch ends without a copy, so a screen that shows one refreshes itself.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

/// One place on a board, as the screens may show it (the name is already made safe to show).
struct BoardEntry {
    int rank = 0;         ///< 1 for the record
    std::string name;     ///< the account's name, at most 24 characters, never empty
    float distance = 0;   ///< metres
    int car = 0;          ///< the car the run was driven with
    long long runId = 0;  ///< the run's number on the server (its replay's address)
    bool operator==(const BoardEntry&) const = default;
};

/// A board as last fetched.
struct BoardCopy {
    std::vector<BoardEntry> top;    ///< the first ten places, best first
    std::optional<BoardEntry> you;  ///< the player's place; none when logged out or unplaced
    bool signedIn = false;          ///< fetched with the player's token
    long long fetchedAt = 0;        ///< when it was fetched, seconds since 1970 (UTC)
    bool fresh = false;             ///< fetched in this run of the game (else the kept copy)
};

/// How racing a record ended before the race: ready (the race may start) or why not.
struct RecordRaceAnswer {
    bool ready = false;
    /// A language tag for the player ("txt-records-no-record", "txt-records-refused", ...).
    std::string messageTag;
};

class RecordBoards {
  public:
    /// Every car of a stage's board.
    static constexpr int kAllCars = -1;
    /// Raised after a board copy or a rank changed, and after a fetch that failed.
    static inline engine::Event<> onBoardsChanged;

    virtual ~RecordBoards() = default;
    /// The copy of the board of stage (car or kAllCars), or none when it was never fetched.
    virtual std::optional<BoardCopy> Board(int stage, int car) const = 0;
    /// Fetches the board again (nothing while one fetch of it is under way or offline).
    virtual void Refresh(int stage, int car) = 0;
    /// True while a fetch of that board is under way.
    virtual bool Fetching(int stage, int car) const = 0;
    /// The player's rank on the stage over every car: the last submitted run's answer or the
    /// kept board, whichever came later; none when unknown.
    virtual std::optional<int> StageRank(int stage) const = 0;
    /// Fetches the record of car on stage, makes its ghost and arms it for the next race of
    /// that car on that stage; done runs once, on the main thread.
    virtual void RaceTheRecord(int stage, int car, std::function<void(RecordRaceAnswer)> done) = 0;
    /// Seconds since 1970 now (UTC), the clock the copies' ages are counted on.
    virtual long long Now() const = 0;
};
