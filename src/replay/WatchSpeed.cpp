/*
 * Counts the run's idle opening steps once, then picks a clock scale from steps played and time
 * held.
 */
#include "replay/WatchSpeed.h"

#include <algorithm>

namespace replay {

int WatchSpeed::IdleSteps(const Replay& run) {
    if (run.drive.empty() || run.drive.front().input != 0) return 0;
    int idle = run.drive.front().steps;
    if (!run.events.empty()) idle = std::min(idle, run.events.front().step);
    return std::max(0, idle);
}

int WatchSpeed::Factor(double heldSeconds) {
    if (heldSeconds < 0) return 1;
    return heldSeconds >= kFasterAfter ? 4 : 2;
}

float WatchSpeed::Scale(int stepsPlayed, double heldSeconds) const {
    // With 100 idle steps, steps 0 to 74 are skipped; with 25 or fewer none are.
    if (stepsPlayed < idleSteps_ - kLeadInSteps) return kSkip;
    return static_cast<float>(Factor(heldSeconds));
}

}  // namespace replay
