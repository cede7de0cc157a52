// What the race's end screens ask of the replays: whether the run just finished can be
// watched, to watch it, and whether the race on show is a run being watched rather than
// raced (its end screen then asks for no interstitial: the race's own screen already did).
// While a run is watched: a held fast-forward, the speed it plays at, and a copy of the run
// saved where the player can share it.
#pragma once

#include <string>

class RaceReplays {
  public:
    virtual ~RaceReplays() = default;
    /// True when the run just finished was recorded and can be played again here.
    virtual bool CanWatchLastRun() const = 0;
    /// Plays the run just finished in the game, from its stage and set-up, while the stored
    /// progress is kept aside; the player comes back to the run's end screen.
    virtual void WatchLastRun() = 0;
    /// True while the race scene on show is a run being watched (until that scene goes).
    virtual bool ShowingReplay() const = 0;
    /// The fast-forward of a watched run is held (true) or let go.
    virtual void HoldFastForward(bool /*held*/) {}
    /// How many times faster than raced the watched run plays: 1, 2 or 4 (more while the
    /// idle start is skipped).
    virtual float WatchSpeedShown() const { return 1; }
    /// Saves the watched run for sharing; the line to show the player (where it went, or why
    /// it could not be saved).
    virtual std::string SaveWatchedRun() { return {}; }
};
