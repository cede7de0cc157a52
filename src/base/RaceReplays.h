// What the race's end screens ask of the replays: whether the run just finished can be
// watched, to watch it, and whether the race on show is a run being watched rather than
// raced (its end screen then asks for no interstitial: the race's own screen already did).
#pragma once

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
};
