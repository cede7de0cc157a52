/*
 * Checks when the engine's coroutines and delayed calls run, and how they are stopped. A test
 * starts them on one Host component, steps the engine frame by frame and reads the result from the
 * event names that Host has collected. The clock is simulated at 60 frames a second, so a wait
 * comes to an exact number of frames, for real-time waits too. Stopping is tried by handle, from
 * inside the routine, and by switching off or destroying the object.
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

    // The first event is added before the wait, which lets a test see that the body has begun
    // before any frame has run.
    Routine GameWait(double s) {
        events.push_back("begin");
        co_await WaitForSeconds{s};
        events.push_back("game");
    }
    Routine RealWait(double s) {
        co_await WaitForSecondsRealtime{s};
        events.push_back("real");
    }
    // Never ends by itself, so it stops only from outside. It counts before it waits: ticks is 1
    // right after the start and grows by one a frame.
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
    // The coroutine and its lambda both keep a reference to the caller's flag, so the flag must
    // live for as long as the routine may still test it.
    Routine Condition(const bool& flag) {
        co_await WaitUntil{[&flag] { return flag; }};
        events.push_back("condition");
    }
    // Takes a pointer because the handle does not exist until StartRoutine returns. The first wait
    // gives the caller time to store it before it is read here.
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
    // Off by default, so that the update events do not get in among those a test compares.
    bool watch = false;
};

class RoutineTest : public ::testing::Test {
  protected:
    // Must stay above host, whose initialiser already uses the engine; members are built in the
    // order they are declared.
    Engine engine;  // 60 fps simulated
    Host* host = engine.CreateObject("host")->AddComponent<Host>();

    // Returns how many frames it ran, or -1 when the limit is reached. Events are never removed,
    // so one recorded before the call is found after the first frame and gives 1.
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
    // The frame that lands exactly on the end already counts: 0.25 times 60 is 15. A wait that had
    // to be passed would take 16.
    host->StartRoutine(host->GameWait(0.25));
    EXPECT_EQ(FramesUntil("game"), 15) << "0.25 s at 60 fps is exactly 15 frames";
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealOnes) {
    host->StartRoutine(host->GameWait(0.25));
    host->StartRoutine(host->RealWait(0.25));
    engine.SetTimeScale(0);
    EXPECT_EQ(FramesUntil("real"), 15);
    // Two more seconds of frames go by without game time moving. The wait has then used up
    // nothing, so it still takes its full 15 frames once the scale is back at 1.
    for (int i = 0; i < 120; ++i) engine.Frame();
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "game"), 0);
    engine.SetTimeScale(1);
    EXPECT_EQ(FramesUntil("game"), 15);
}

TEST_F(RoutineTest, NextFrameEndOfFrameAndCondition) {
    host->StartRoutine(host->Ticker());
    EXPECT_EQ(host->ticks, 1);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(host->ticks, 3);

    host->watch = true;
    host->StartRoutine(host->EndOfFrame());
    engine.Frame();
    // The update of the same frame adds its event too, so being last in the list proves the order.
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
    // The wait would end after 6 frames, so 30 frames without the event are proof enough. Stopping
    // also empties the caller's handle.
    RoutineHandle h = host->StartRoutine(host->GameWait(0.1));
    EXPECT_TRUE(host->IsRunning(h));
    host->StopRoutine(h);
    EXPECT_FALSE(h);
    EXPECT_EQ(FramesUntil("game", 30), -1);

    RoutineHandle self;
    // The first frame resumes the routine, which stops itself and still records one event. The two
    // further frames would reach the last event if the stop had not worked.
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
    const int before = host->ticks;
    engine.Frame();
    EXPECT_EQ(host->ticks, before) << "deactivation stops routines";
    host->gameObject()->SetActive(true);
    host->StartRoutine(host->Ticker());
    engine.Destroy(host->gameObject());
    engine.Frame();  // destroyed at the end of this frame
    // The ticker has no end of its own, so a count of 0 can come only from the destroyed object.
    EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndCanBeCancelled) {
    host->Invoke(&Host::Ping, 0.5f);
    EXPECT_TRUE(host->IsInvoking(&Host::Ping));
    // Half a second is 30 frames. The 60 frames that follow would show a second ping if the call
    // repeated.
    EXPECT_EQ(FramesUntil("ping"), 30);
    EXPECT_FALSE(host->IsInvoking(&Host::Ping));
    for (int i = 0; i < 60; ++i) engine.Frame();
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), "ping"), 1);

    host->Invoke(&Host::Ping, 0.2f);
    host->CancelInvoke(&Host::Ping);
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
