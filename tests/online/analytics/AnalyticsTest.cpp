// Analytics over the simulated Firebase and Flurry: Flurry gets every event, Firebase only
// after its dependency check succeeded on its worker thread; a failed check is reported once.
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/OrvGameSystem.h"
#include "base/ServiceMakers.h"
#include "engine/core/Engine.h"
#include "online/InstallAccountServices.h"
#include "online/OrvFireBaseManager.h"
#include "online/OrvFirebaseLog.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/sim/SimPlatforms.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using platform::sim::SimConfig;

/// The event names of a JSON-lines analytics file, in order.
std::vector<std::string> EventsIn(const std::string& path) {
    std::vector<std::string> events;
    std::istringstream lines(testing_support::ReadText(path));
    // at() throws when a line has no event, so a malformed line fails the test instead of being
    // passed over.
    for (std::string line; std::getline(lines, line);)
        events.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
    return events;
}

// Runs the account services on the simulated platforms inside a bare engine, without the game
// binary. A test calls Start with its configuration, moves time with Step, reports through
// analytics() and reads the two files back. dir is declared first and so is destroyed last, after
// the engine and the platforms that were given its path.
class AnalyticsTest : public ::testing::Test {
  protected:
    void Start(SimConfig config) {
        sims = platform::sim::SimPlatforms::Create(dir.path().string(), std::move(config), false);
        InstallAccountServices(*engine.AddModule<ServiceMakers>(),
                               SimulatedAccountPlatforms(engine, sims, dir.path().string()));
        // Comes last, once the makers are installed, because the game system is what hands out the
        // analytics service the tests use.
        OrvGameSystem::Instance();
    }
    void Step(double seconds) {
        // The small allowance absorbs rounding in the summed frame times: from 0, Step(0.5) is
        // satisfied at 0.499999999 and does not run one more frame for a sum that fell a hair
        // short.
        const double end = engine.time().realtimeSinceStartup + seconds - 1e-9;
        while (engine.time().realtimeSinceStartup < end) engine.Frame();
    }
    Analytics& analytics() { return *OrvGameSystem::Instance()->fireBaseManager; }
    std::vector<std::string> Firebase() { return EventsIn(dir / "analytics/firebase.jsonl"); }
    std::vector<std::string> Flurry() { return EventsIn(dir / "analytics/flurry.jsonl"); }

    testing_support::TempDir dir;
    platform::LogCapture log;
    engine::Engine engine;
    platform::Services services{dir.path().string(), false};
    std::shared_ptr<platform::sim::SimPlatforms> sims;
};

TEST_F(AnalyticsTest, AnEventBeforeTheCheckCompletesReachesFlurryOnly) {
    SimConfig config;
    // The check ends at 1 s, between the two events: "Early" is reported at about 0.5 s and "Late"
    // at about 1.5 s.
    config.firebase.checkSeconds = 1;
    Start(config);
    Step(0.5);
    analytics().LogScreen("Early");
    Step(1);
    analytics().LogScreen("Late");
    EXPECT_EQ(Flurry(), (std::vector<std::string>{"Early", "Late"}));
    EXPECT_EQ(Firebase(), (std::vector<std::string>{"Late"})) << "not queued for Firebase";
    // Both events reach the debug log, whether or not Firebase was ready for them.
    EXPECT_EQ(log.Count("LogScreen: "), 2);
}

TEST_F(AnalyticsTest, AFailedCheckIsLoggedOnceAndFlurryStillGetsEverything) {
    SimConfig config;
    config.firebase.dependencyStatus = "UnavailableMissing";
    Start(config);
    // Long enough for the default check of 0.3 s to end, so its failure is known before the first
    // event.
    Step(1);
    for (const char* event : {"BT-START", "SelectCar_0", "SelectStage_0"}) {
        analytics().LogScreen(event);
        Step(0.1);
    }
    // Still one line after three events: the failure is reported for the check, not again for each
    // event it keeps from Firebase.
    EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
    EXPECT_EQ(Flurry(), (std::vector<std::string>{"BT-START", "SelectCar_0", "SelectStage_0"}));
    EXPECT_TRUE(Firebase().empty());
    // The flag belongs to the concrete manager and not to the Analytics interface, hence the cast.
    EXPECT_FALSE(static_cast<OrvFireBaseManager&>(analytics()).isAvaiableAndAreadlyInit());
}

TEST_F(AnalyticsTest, EachLineCarriesTheTimeSinceStart) {
    Start({});
    Step(2);
    analytics().LogScreen("BT-Setting");
    // The whole file is parsed as one document, which throws if a second line follows; exactly one
    // event must have been written.
    const auto line =
        nlohmann::json::parse(testing_support::ReadText(dir / "analytics/flurry.jsonl"));
    EXPECT_NEAR(line["time"].get<double>(), engine.time().realtimeSinceStartup, 0.001);
    EXPECT_EQ(line.dump(), nlohmann::ordered_json::parse(line.dump()).dump()) << "one object";
}

TEST_F(AnalyticsTest, ASceneLogComponentReportsItsTextWhenItStarts) {
    Start({});
    Step(1);
    // The text is set after AddComponent has returned, so the component must read it when it
    // starts in a later frame and not while it is being added.
    engine.CreateObject("Banner")->AddComponent<OrvFirebaseLog>()->log = "Scene-Banner";
    Step(0.1);
    EXPECT_EQ(Flurry(), (std::vector<std::string>{"Scene-Banner"}));
}

TEST(SimFirebaseTest, TheCheckCompletesOnAWorkerThreadAtItsMoment) {
    testing_support::TempDir dir;
    platform::sim::SimTimeline timeline;
    double now = 0;
    // The clock is a local variable the test sets by hand, so the moment of completion can be
    // checked without real waiting.
    timeline.SetTimeSource([&] { return now; });
    platform::sim::FirebaseSimConfig config;
    config.checkSeconds = 0.3;
    platform::sim::SimFirebase firebase(config, dir.path().string(), timeline);
    // Written on the worker thread and read on this one, hence atomic. The callback stores the
    // thread id before it sets done, so the id is in place once done is seen.
    std::atomic<bool> done{false};
    std::thread::id completedOn;
    firebase.CheckAndFixDependenciesAsync([&](const platform::FirebaseDependencyStatus& status) {
        completedOn = std::this_thread::get_id();
        done = status.available();
    });
    // Just short of the 0.3 s of the check: pumping now must not complete it.
    now = 0.29;
    timeline.Pump();
    EXPECT_FALSE(done);
    now = 0.3;
    timeline.Pump();  // lets the worker finish and waits for it
    EXPECT_TRUE(done);
    EXPECT_NE(completedOn, std::this_thread::get_id());
}

TEST(SimFirebaseTest, ACheckStillRunningEndsQuietlyWithThePlatform) {
    testing_support::TempDir dir;
    platform::sim::SimTimeline timeline;
    bool called = false;
    {
        // The inner scope destroys the platform while its check is pending. The timeline lives
        // outside it, so it can be pumped afterwards to show that nothing left behind still calls
        // back.
        platform::sim::SimFirebase firebase({}, dir.path().string(), timeline);
        firebase.CheckAndFixDependenciesAsync([&](const auto&) { called = true; });
    }
    timeline.Pump();
    EXPECT_FALSE(called);
}

}  // namespace
