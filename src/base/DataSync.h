// What the loading screen and the home screen ask of the data sync: pull the player's
// progress from the game server and hear how it ended, through two class-wide lists.
#pragma once

#include "engine/core/Event.h"

class DataSync {
  public:
    /// Raised when a pull ended with a decision.
    static inline engine::Event<> onCompleted;
    /// Raised when a pull did not run or brought no data.
    static inline engine::Event<> onFialed;

    virtual ~DataSync() = default;
    /// Starts a pull; exactly one of onCompleted and onFialed follows, now or later.
    virtual void PullDataFromServer() = 0;
};
