// The service locator and the loading screen's start sequence, with the locator's rows filled
// by probes that record what the start asks of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/DataSync.h"
#include "base/OrvGameSystem.h"
#include "base/ServiceMakers.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"
#include "screens/loading/OrvLoadingScreen.h"
#include "screens/localization/LocalizationManager.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// What the probes saw, in order.
using Journal = std::vector<std::string>;

// The Facebook platform, ready at readyAt seconds of real time; nothing else is asked of it.
class FacebookProbe : public FacebookStandIn {
  public:
    // The journal and the engine are held by reference and have to outlive the calls made on the
    // probe.
    FacebookProbe(Journal& journal, engine::Engine& engine, double readyAt)
        : journal_(journal), engine_(engine), readyAt_(readyAt) {}
    bool IsInitialized() const override {
        // Each poll leaves an entry, so tests can count how often the start asked.
        journal_.push_back("facebook asked");
        // The small tolerance lets a poll count as ready when rounding leaves the clock a hair
        // short of readyAt.
        return engine_.time().realtimeSinceStartup + 1e-9 >= readyAt_;
    }

  private:
    Journal& journal_;
    engine::Engine& engine_;
    double readyAt_;
};

// Records the pull but never reports its end, so the screen stays waiting until a test invokes
// onCompleted or onFialed itself.
class SyncProbe : public DataSync {
  public:
    explicit SyncProbe(Journal& journal) : journal_(journal) {}
    void PullDataFromServer() override { journal_.push_back("pull"); }

  private:
    Journal& journal_;
};

// Counts Update calls, which shows whether the locator passes its own frame update on.
class AppleProbe : public AppleStandIn {
  public:
    int pumped = 0;
    void Update() override { ++pumped; }
};

class HelpProbe : public HelpMail {
  public:
    void Initialize() override {}
    void SendMail(const std::string&, const std::string&) override {}
};

class VersionProbe : public VersionUpdate {
  public:
    explicit VersionProbe(Journal& journal) : journal_(journal) {}
    void InitAndExecute() override { journal_.push_back("version"); }

  private:
    Journal& journal_;
};

// Kept outside the fixture because CountFailed is a plain function with no object to reach; the
// test using it resets it first.
int failed = 0;
void CountFailed() {
    ++failed;
}

// Holds the world the start runs in: scenes, services and the journal. SetUp only registers the
// scenes, so a test can still change makers, network state or facebookReadyAt before anything is
// loaded.
class AppStartTest : public ::testing::Test {
  protected:
    // Declared first so that it is destroyed last, after the services that were given its path.
    TempDir dir;
    // Before the engine: the services outlive it, for the OnDisable/OnDestroy at teardown.
    platform::Services services{dir.path().string(), false};
    engine::Engine engine;
    ServiceMakers* makers = engine.AddModule<ServiceMakers>();
    Journal journal;
    // Null until the locator is built and Fill runs for the appleSignin row; the locator keeps the
    // object itself.
    AppleProbe* apple = nullptr;
    // Copied into the probe when the locator is built, so a change after Start has no effect.
    double facebookReadyAt = 0;
    int homeLoads = 0;

    void SetUp() override {
        engine.RegisterScene("Loading", [](engine::Engine& e) {
            e.CreateObject("LoadingScreen")->AddComponent<OrvLoadingScreen>();
        });
        // Home is only a counter, so a test can tell one load from two.
        engine.RegisterScene("Home", [this](engine::Engine&) { ++homeLoads; });
        // An empty scene for tests that want the locator without the loading screen's start
        // sequence.
        engine.RegisterScene("Other", [](engine::Engine&) {});
    }

    // Every row records its turn; the rows the start talks to are probes.
    void InstallProbes() {
        for (size_t i = 0; i < kServiceRowCount; ++i) {
            const auto row = static_cast<ServiceRow>(i);
            // The maker runs later, when the locator is first built, so i and row are captured by
            // value; the loop's variables are gone by then.
            makers->Set(row, [this, i, row](OrvGameSystem& system) {
                journal.push_back("row " + std::to_string(i));
                Fill(system, row);
            });
        }
        // The version update has its own maker outside the row table, so it adds no row entry to
        // the journal.
        makers->SetVersionUpdate([this](OrvGameSystem& system) {
            system.versionUpdateManager = system.Keep(std::make_unique<VersionProbe>(journal));
        });
    }

    // Keep takes ownership and hands back the plain pointer for the locator's field. Rows that
    // reach the default leave only their journal entry.
    void Fill(OrvGameSystem& system, ServiceRow row) {
        switch (row) {
            case ServiceRow::appleSignin:
                system.appleSigninService = apple = system.Keep(std::make_unique<AppleProbe>());
                break;
            case ServiceRow::dataServer:
                system.dataServerService = system.Keep(std::make_unique<SyncProbe>(journal));
                break;
            case ServiceRow::facebook:
                system.facebookService =
                    system.Keep(std::make_unique<FacebookProbe>(journal, engine, facebookReadyAt));
                break;
            case ServiceRow::help:
                system._helpService = system.Keep(std::make_unique<HelpProbe>());
                break;
            default:
                break;
        }
    }

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // The first part of the sequence has already run when this returns: tests read its log lines
    // and journal entries before stepping a frame.
    OrvLoadingScreen* Start() {
        engine.LoadSceneNow("Loading");
        return engine.FindObjectOfType<OrvLoadingScreen>();
    }
};

TEST_F(AppStartTest, InstanceMakesOneKeptLocatorWithItsRowsInTheTableOrder) {
    InstallProbes();
    engine.LoadSceneNow("Other");
    OrvGameSystem* first = OrvGameSystem::Instance();
    EXPECT_EQ(OrvGameSystem::Instance(), first);
    EXPECT_EQ(first->gameObject()->name, "GameSystem");
    // Twelve rows in table order; a row added to the table needs an entry here as well.
    const Journal expected = {"row 0", "row 1", "row 2", "row 3", "row 4",  "row 5",
                              "row 6", "row 7", "row 8", "row 9", "row 10", "row 11"};
    EXPECT_EQ(journal, expected);

    engine.LoadSceneNow("Other");
    EXPECT_EQ(OrvGameSystem::Instance(), first) << "kept across a scene load";
    int locators = 0;
    // Each comparison adds 0 or 1, so the sum is the number of root objects with that name.
    for (engine::GameObject* root : engine.Roots()) locators += root->name == "GameSystem";
    EXPECT_EQ(locators, 1);

    Frames(3);
    EXPECT_EQ(apple->pumped, 3) << "the Apple sign-in service is pumped every frame";
}

TEST_F(AppStartTest, RowsWithoutAMakerGetStandInsThatSaySoOnceAndFailThePull) {
    platform::LogCapture log;
    OrvGameSystem* system = OrvGameSystem::Instance();
    // The fields have different pointer types; casting them to const void* lets one list hold them
    // all.
    for (const void* field : {static_cast<const void*>(system->appleSigninService),
                              static_cast<const void*>(system->dataServerService),
                              static_cast<const void*>(system->facebookService),
                              static_cast<const void*>(system->tapdaqVideoRequestService),
                              static_cast<const void*>(system->_tapdaqMediatorService),
                              static_cast<const void*>(system->interstitialSystem),
                              static_cast<const void*>(system->fireBaseManager),
                              static_cast<const void*>(system->_helpService),
                              static_cast<const void*>(system->raceReplays)})
        EXPECT_NE(field, nullptr);
    failed = 0;
    DataSync::onFialed.Add(&CountFailed);
    system->dataServerService->PullDataFromServer();
    system->dataServerService->PullDataFromServer();
    system->_helpService->SendMail("Feedback", "");
    // onFialed is shared by the whole process, so a callback left in it would go on counting in
    // later tests.
    DataSync::onFialed.Remove(&CountFailed);
    // Both pulls report failure, yet the notice about the missing sync is logged once.
    EXPECT_EQ(failed, 2) << "a stand-in never reports a pull as done";
    EXPECT_EQ(log.Count("Sync: no data sync yet"), 1);
    EXPECT_EQ(log.Count("Help: no help mail service yet"), 1);
}

TEST_F(AppStartTest, OfflineGoesHomeAtOnceAndNeverPulls) {
    InstallProbes();
    // Has to come before Start, which checks the network while the scene loads.
    services.SetOffline(true);
    platform::LogCapture log;
    OrvLoadingScreen* screen = Start();
    ASSERT_TRUE(screen);
    EXPECT_EQ(log.lines().at(0), "Don't have internet");
    EXPECT_EQ(log.lines().at(1), "Don't have internet second time");
    EXPECT_TRUE(OrvGameData::InstanceIfAny()) << "the player's data is up";
    EXPECT_EQ(Count("version"), 1);
    // The change to Home is carried out by the next frame, not within Start.
    Frames(1);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(Count("pull"), 0);
    EXPECT_EQ(Count("facebook asked"), 0);
}

TEST_F(AppStartTest, OnlineWaitsForFacebookPullsOnceAndGoesHomeOnce) {
    facebookReadyAt = 3;
    InstallProbes();
    platform::LogCapture log;
    Start();
    EXPECT_EQ(log.lines().at(0), "Have internet second time");
    EXPECT_LT(std::find(journal.begin(), journal.end(), "row 9"),
              std::find(journal.begin(), journal.end(), "version"))
        << "the version run comes after the locator";
    // Five seconds at 60 frames a second, enough for a poll at about 4 s should the one near 3 s
    // fall just short.
    Frames(60 * 5);
    EXPECT_EQ(Count("pull"), 1);
    const int polls = Count("facebook asked");
    EXPECT_TRUE(polls == 4 || polls == 5) << polls << " checks: three or four 1 s waits";
    EXPECT_EQ(homeLoads, 0) << "Home waits for the pull to end";

    // The sync probe never finishes by itself, so the test plays the server's answer here.
    DataSync::onCompleted.Invoke();
    DataSync::onFialed.Invoke();  // a second end is ignored
    Frames(2);
    EXPECT_EQ(homeLoads, 1);
    // These lists outlive the screen, so a callback left behind would point at a destroyed object.
    EXPECT_EQ(DataSync::onCompleted.Count(), 0u) << "the screen let go of both lists";
    EXPECT_EQ(DataSync::onFialed.Count(), 0u);
}

TEST_F(AppStartTest, ANetworkLostWhileWaitingGoesHomeOnTheNextPoll) {
    facebookReadyAt = 100;
    InstallProbes();
    Start();
    // 90 frames are 1.5 s, between the polls at 1 s and 2 s. The 20 after the loss reach about
    // 1.83 s, still too early, and the next 20 reach 2.17 s, past the poll.
    Frames(90);
    services.SetOffline(true);
    Frames(20);
    EXPECT_EQ(homeLoads, 0) << "until the next poll, at 2 s";
    Frames(20);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(Count("pull"), 0);
}

TEST_F(AppStartTest, AFailedPullStillGoesHome) {
    // Only this row gets a maker, ready from time 0, so the start goes straight on to the pull.
    makers->Set(ServiceRow::facebook, [this](OrvGameSystem& system) {
        system.facebookService = system.Keep(std::make_unique<FacebookProbe>(journal, engine, 0));
    });
    Start();  // the data sync's stand-in fails every pull
    Frames(2);
    EXPECT_EQ(homeLoads, 1);
}

TEST_F(AppStartTest, NoInternetDialogCarriesTheLocalizedTexts) {
    // Set before the LocalizationManager is created, so that it starts up in French.
    platform::SystemLanguageOverride french("French");
    engine.LoadSceneNow("Other");
    engine.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    std::vector<std::pair<std::string, std::string>> shown;
    platform::Device::SetDialogPresenter(
        [&](const std::string& message, const std::string& button) {
            shown.emplace_back(message, button);
        });
    platform::LogCapture log;
    OrvGameSystem::Instance()->ShowNoInternet();
    // The presenter refers to the local list shown, so it is removed before that list goes out of
    // scope.
    platform::Device::SetDialogPresenter({});
    ASSERT_EQ(shown.size(), 1u);
    const std::string message =
        LocalizationManager::Instance()->GetLocalizedTextForTag("txt-no-internet");
    // Looks for real French words, because the comparison below uses the same lookup and would
    // also pass on an untranslated text.
    EXPECT_NE(message.find("Pas de connexion"), std::string::npos) << message;
    EXPECT_EQ(shown[0].first, message);
    EXPECT_EQ(shown[0].second, LocalizationManager::Instance()->GetLocalizedTextForTag("txt-ok"));
    std::string line = message;
    // The log writes the dialog on one line, with spaces in place of the message's line breaks.
    std::replace(line.begin(), line.end(), '\n', ' ');
    EXPECT_TRUE(log.Contains("Device: dialog " + line));
}

}  // namespace
