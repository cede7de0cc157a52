// How fast a watched run plays: the idle start skipped, the held fast-forward at 2x then 4x.
// The scenario in WatchTest.cpp shows the run still ends as raced.
#include <gtest/gtest.h>

#include <vector>

#include "replay/WatchSpeed.h"

using namespace replay;

namespace {

// Each drive entry is a number of steps and the pedal held for them: 1 gas, -1 brake, 0 none.
// Other fields keep their defaults.
Replay RunOf(std::vector<DriveRun> drive, std::vector<ReplayEvent> events = {}) {
    Replay run;
    run.drive = std::move(drive);
    run.events = std::move(events);
    return run;
}

// The idle start ends at the earlier of the first non-zero pedal and the first event: gas at 150
// with a nitro at 60 gives 60, but with a push at 300 it stays 150. Without either, it is the
// whole run.
TEST(WatchSpeedTest, TheIdleStartLastsUntilTheFirstDriveNitroOrPush) {
    struct Case {
        const char* what;
        Replay run;
        int idle;
    };
    const Case cases[] = {
        {"three seconds standing, then the gas", RunOf({{150, 0}, {400, 1}}), 150},
        {"the gas from the first step", RunOf({{400, 1}, {50, 0}}), 0},
        {"the brake first is driving too", RunOf({{20, -1}, {400, 1}}), 0},
        {"a nitro fired while standing", RunOf({{150, 0}, {400, 1}}, {{60, EventKind::Nitro}}), 60},
        {"a push later than the gas", RunOf({{150, 0}, {400, 1}}, {{300, EventKind::SpacePush}}),
         150},
        {"a run never driven", RunOf({{90, 0}}), 90},
        {"no input at all", RunOf({}), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(WatchSpeed::IdleSteps(c.run), c.idle) << c.what;
}

TEST(WatchSpeedTest, TheIdleStartIsSkippedToHalfASecondBeforeTheDriveAndTheHoldGoesTwoThenFour) {
    const WatchSpeed speed(RunOf({{150, 0}, {400, 1}}));
    struct Case {
        int step;
        double held;  // seconds the fast-forward is held, below 0 not held
        float scale;
    };
    // Half a second is 25 steps of 0.02 s, so an idle start of 150 is skipped up to step 125.
    // Until then the skip wins even over a held key. Step 549 is the last of the 150 + 400.
    const Case cases[] = {
        {0, -1, WatchSpeed::kSkip},
        {124, -1, WatchSpeed::kSkip},
        {124, 2, WatchSpeed::kSkip},
        {125, -1, 1},
        {125, 0, 2},
        {300, 0.99, 2},
        {300, WatchSpeed::kFasterAfter, 4},
        {300, 30, 4},
        {549, -1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(speed.Scale(c.step, c.held), c.scale) << "step " << c.step << ", held " << c.held;
    // 20 idle steps are fewer than the 25 of the lead-in, so nothing is left to skip.
    EXPECT_EQ(WatchSpeed(RunOf({{20, 0}, {400, 1}})).Scale(0, -1), 1)
        << "an idle start shorter than the lead-in is shown whole";
}

}  // namespace
