/*
 * Starts coroutines on components, runs frames on a simulated clock and counts the frames or
 * physics steps until each wait ends. Host has routines for the different kinds of wait and adds a
 * word to its event list when one resumes; a test starts a routine, runs frames and looks for the
 * word. StepHost does the same for physics-step waits but notes step numbers. The time scale
 * matters throughout: game-time waits stand still at zero while real-time waits go on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Host : public Component {
  public:
    std::vector<std::string> events;
    int ticks = 0;

    // Logs on both sides of the wait, so a test can tell a routine that was started from one that
    // was resumed.
    Routine GameWait(double s) {
        events.push_back("begin");
        co_await WaitForSeconds{s};
        events.push_back("game");
    }
    Routine RealWait(double s) {
        co_await WaitForSecondsRealtime{s};
        events.push_back("real");
    }
    // Has no end of its own, so it is the routine to use where something else must stop it. It
    // ticks once when started and once per frame after that.
    Routine Ticker() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        events.push_back("end-of-frame");
    }
    // The flag is taken by reference and read anew at each check, so the caller can change it
    // while the routine waits. The bool must outlive the wait.
    Routine Condition(const bool& flag) {
        co_await WaitUntil{[&flag] { return flag; }};
        events.push_back("condition");
    }
    // Takes the handle's address because its value is known only once StartRoutine has returned.
    // The routine reads it after its first wait, when the caller has assigned it.
    Routine StopsItself(RoutineHandle* self) {
        co_await NextFrame{};
        StopRoutine(*self);
        events.push_back("after-stop");  // runs on: stopping takes effect at the next wait
        co_await NextFrame{};
        events.push_back("never");
    }
    void Ping() { events.push_back("ping"); }
    void Update() override {
        if (watch) events.push_back("update");
    }
    // Off by default, so that "update" entries do not fill the event list of tests that don't need
    // them.
    bool watch = false;
};

class RoutineTest : public ::testing::Test {
  protected:
    // Must stay above host: members are initialised in the order they are declared, and host is
    // created from the engine.
    Engine engine;  // 60 fps simulated
    Host* host = engine.CreateObject("host")->AddComponent<Host>();

    // Returns how many frames it ran, counting the one in which the event appeared, or -1 if the
    // limit passed without it. It searches the whole list, so an event logged earlier gives 1.
    int FramesUntil(const std::string& event, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            engine.Frame();
            if (std::find(host->events.begin(), host->events.end(), event) != host->events.end())
                return i;
        }
        return -1;
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    host->StartRoutine(host->GameWait(0.5));
    EXPECT_EQ(host->events, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, WaitEndsOnTheFirstFrameAtOrAfterItsEnd) {
    host->StartRoutine(host->GameWait(0.25));
    EXPECT_EQ(FramesUntil("game"), 15) << "0.25 s at 60 fps is exactly 15 frames";
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealOnes) {
    host->StartRoutine(host->GameWait(0.25));
    host->StartRoutine(host->RealWait(0.25));
    // Both waits have begun but no time has passed, so the game wait still has its full 0.25 s to
    // go when the scale returns to 1, hence 15 frames again.
    engine.SetTimeScale(0);
    EXPECT_EQ(FramesUntil("real"), 15);
    for (int i = 0; i < 120; ++i) engine.Frame();
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "game"), 0);
    engine.SetTimeScale(1);
    EXPECT_EQ(FramesUntil("game"), 15);
}

TEST_F(RoutineTest, NextFrameEndOfFrameAndCondition) {
    host->StartRoutine(host->Ticker());
    // The first tick comes from StartRoutine itself; the two frames then bring the count to 3.
    EXPECT_EQ(host->ticks, 1);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(host->ticks, 3);

    // Makes Update log as well. With "update" in the same frame, the last entry shows which of the
    // two came later.
    host->watch = true;
    host->StartRoutine(host->EndOfFrame());
    engine.Frame();
    EXPECT_EQ(host->events.back(), "end-of-frame") << "after this frame's update";

    bool flag = false;
    host->StartRoutine(host->Condition(flag));
    engine.Frame();
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "condition"), 0);
    flag = true;
    engine.Frame();
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "condition"), 1);
}

TEST_F(RoutineTest, StopByHandleFromOutsideAndInside) {
    RoutineHandle h = host->StartRoutine(host->GameWait(0.1));
    EXPECT_TRUE(host->IsRunning(h));
    host->StopRoutine(h);
    EXPECT_FALSE(h);
    // The wait would have ended after 6 frames, so 30 leave ample room for it to show.
    EXPECT_EQ(FramesUntil("game", 30), -1);

    RoutineHandle self;
    // StartRoutine runs the routine up to its first wait, so self is still empty during that
    // stretch and is set before the first frame.
    self = host->StartRoutine(host->StopsItself(&self));
    engine.Frame();
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "after-stop"), 1);
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "never"), 0);
}

TEST_F(RoutineTest, RoutinesStopWithTheirObject) {
    host->StartRoutine(host->Ticker());
    host->gameObject()->SetActive(false);
    // Read after deactivation, so any tick from here on would show.
    const int before = host->ticks;
    engine.Frame();
    EXPECT_EQ(host->ticks, before) << "deactivation stops routines";
    host->gameObject()->SetActive(true);
    // Gives the destruction below a live routine to stop. A Ticker cannot finish alone, so a count
    // of zero means the destruction removed it.
    host->StartRoutine(host->Ticker());
    engine.Destroy(host->gameObject());
    engine.Frame();  // destroyed at the end of this frame
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndCanBeCancelled) {
    host->Invoke(&Host::Ping, 0.5f);
    EXPECT_TRUE(host->IsInvoking(&Host::Ping));
    EXPECT_EQ(FramesUntil("ping"), 30);
    EXPECT_FALSE(host->IsInvoking(&Host::Ping));
    for (int i = 0; i < 60; ++i) engine.Frame();
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "ping"), 1);

    host->Invoke(&Host::Ping, 0.2f);
    host->CancelInvoke(&Host::Ping);
    // The cancelled call was due after 12 frames; 60 go well past that.
    for (int i = 0; i < 60; ++i) engine.Frame();
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "ping"), 1);

    host->Invoke(&Host::Ping, 0);
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "ping"), 1);
    engine.Frame();
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "ping"), 2)
        << "a call with no delay runs on the next frame, never inside the one that made it";

    engine.SetTimeScale(0);
    host->Invoke(&Host::Ping, 0.1f);
    for (int i = 0; i < 60; ++i) engine.Frame();
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "ping"), 2)
        << "delayed calls count game time";
}

}  // namespace

namespace {

// Notes the physics step after which each of its waits ended, and stops the clock on demand.
class StepHost : public Component {
  public:
    std::vector<long> endedAfter;
    // -1 matches no step number, so the clock runs on until a test names a step.
    long stopClockAfter = -1;
    std::vector<long> fixedUpdates;

    Routine Waits(std::vector<double> seconds) {
        for (double s : seconds) {
            co_await WaitForFixedSeconds{s};
            endedAfter.push_back(engine().time().fixedSteps);
        }
    }
    // Resumes after each physics step. Setting the scale to zero from here makes that step the
    // last, even if the frame still had steps to run.
    Routine EveryStep() {
        for (;;) {
            co_await WaitForFixedUpdate{};
            if (engine().time().fixedSteps == stopClockAfter) engine().SetTimeScale(0);
        }
    }
    void FixedUpdate() override { fixedUpdates.push_back(engine().time().fixedSteps); }
};

// Physics-step waits count whole steps from where the physics clock stands, so what they time
// lands on the same step at every frame rate; a step that stops the clock is the frame's last.
TEST(StepWaitTest, WaitsEndOnTheSameStepsAtEveryFrameRate) {
    // 25 fps gives two steps per frame and 144 fps leaves some frames without one, so steps and
    // frames fall together differently at each rate.
    for (int fps : {25, 30, 60, 144}) {
        Engine engine(std::make_unique<SimulatedClock>(fps));
        auto* host = engine.CreateObject("host")->AddComponent<StepHost>();
        engine.Frame();  // Start has run
        const long from = engine.time().fixedSteps;
        // 0.17 s is 8.5 steps of 0.02 s and rounds up to 9. Each wait counts from the step where
        // the one before it ended, which gives 9, 18, 168, 173 and 174.
        host->StartRoutine(host->Waits({0.17, 0.17, 3, 0.1, 0}));
        host->StartRoutine(host->EveryStep());
        host->stopClockAfter = from + 400;
        // Step 400 comes after 8 s of game time. The limit of 40 s only keeps the loop from
        // running forever if the clock is never stopped.
        for (int i = 0; i < 40 * fps && engine.time().timeScale > 0; ++i) engine.Frame();
        const std::string at = std::to_string(fps) + " fps";
        EXPECT_EQ(host->endedAfter,
                  (std::vector<long>{from + 9, from + 18, from + 168, from + 173, from + 174}))
            << at << ": 0.17 s is 9 steps, 3 s 150, 0.1 s 5, and no wait is shorter than a step";
        EXPECT_EQ(engine.time().fixedSteps, from + 400)
            << at << ": no step after the clock stopped";
        EXPECT_EQ(host->fixedUpdates.back(), from + 399) << at
                                                         << ": a FixedUpdate reads the state "
                                                            "of the step before";
        // The expected value widens the float 0.02f rather than using the double 0.02: the two
        // differ slightly, and 400 steps magnify that beyond what this comparison allows.
        EXPECT_DOUBLE_EQ(engine.time().fixedTime, (from + 400) * double{0.02f}) << at;
        engine.SetTimeScale(1);
        engine.Frame();
        // Below 50 fps a frame is longer than a step and may hold two, so step 402 is allowed
        // there and 401 at the faster rates.
        EXPECT_LE(engine.time().fixedSteps, from + 401 + (fps < 50 ? 1 : 0))
            << at << ": the steps owed when the clock stopped are not run later";
    }
}

}  // namespace
