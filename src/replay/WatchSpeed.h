// How fast a watched run plays: the seconds before the player first drove (the car standing
// at the start) go by in a blink, and holding the fast-forward plays twice as fast, four
// times once it has been held a second. Only the clock runs faster: every physics step is
// still stepped, so the run ends exactly as it was raced.
#pragma once

#include "replay/ReplayFile.h"

namespace replay {

class WatchSpeed {
  public:
    /// The time scale the idle start is skipped at.
    static constexpr float kSkip = 16;
    /// Physics steps of the idle start still shown at the normal speed before the first drive
    /// (half a second: the player sees the car set off, not a jump into motion).
    static constexpr int kLeadInSteps = 25;
    /// Seconds the fast-forward is held before it goes from 2x to 4x.
    static constexpr double kFasterAfter = 1;

    /// Physics steps of run before the player first drove: the first stretch of drive input
    /// when it is 0, cut short by the first nitro or push; 0 when the run starts driving.
    static int IdleSteps(const Replay& run);

    explicit WatchSpeed(const Replay& run) : idleSteps_(IdleSteps(run)) {}

    /// The time scale after stepsPlayed steps, the fast-forward held for heldSeconds (below 0
    /// when it is not held): the skip over the idle start, else 4, 2 or 1.
    float Scale(int stepsPlayed, double heldSeconds) const;
    /// The shown speed of the fast-forward alone: 1, 2 or 4.
    static int Factor(double heldSeconds);

  private:
    int idleSteps_;
};

}  // namespace replay
