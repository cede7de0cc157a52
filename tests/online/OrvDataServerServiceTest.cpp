// The data sync against the real hilldash-server: which copy wins, what is written where,
// what is logged and which outcome list is raised.
#include <gtest/gtest.h>

#include <climits>

#include "data/PulledRecordBounds.h"
#include "online/FixtureServer.h"
#include "online/OnlineTestSupport.h"
#include "platform/log.h"

namespace {

using namespace onlinetest;
using testing_support::ServerProcess;
using testing_support::TempDir;

// Runs the data sync end to end and checks the stored record, the server's copy, the log lines and
// the raised outcome list. Each test builds a Device over a new data folder, an
// OrvDataServerService on that device's client, then a probe and a log capture, and only then
// starts the sync, so that no outcome or line is missed. Network answers arrive only while frames
// run, so a test has to pump the device until the probe has counted an outcome. The probe listens
// on static lists, which are not tied to one sync object.
class SyncTest : public ::testing::Test {
  protected:
    // Declared before the server because the server's database path lies in this folder;
    // destruction runs in reverse, so the server goes first.
    TempDir tmp;
    ServerProcess server{tmp / "server.db"};
    int folders = 0;

    // The counter goes up with each call (device0, device1, ...), so a later device or loop pass
    // starts without the saved data of an earlier one.
    std::string DataDir() { return tmp / ("device" + std::to_string(folders++)); }

    // Pulls and waits for the outcome and for the push a local win starts.
    static void Sync(Device& device, OrvDataServerService& sync, OutcomeProbe& probe,
                     platform::LogCapture& log) {
        sync.PullDataFromServer();
        // A failed ASSERT returns only from Sync, not from the test that called it, so the
        // caller's own checks still run afterwards.
        ASSERT_TRUE(device.RunUntil([&] { return probe.total() > 0; }));
        // The outcome is raised without waiting for the push to be answered. Without this second
        // wait a test could read the server before its record is overwritten. The log has to be
        // new for each sync, since an older matching line would end the wait at once.
        if (log.Contains("Take local data")) {
            ASSERT_TRUE(device.RunUntil([&] { return log.Contains("PUSHING STATUS"); }));
        }
    }
};

// Keeps log order, because the lines are the outer loop. A line that contains two of the parts is
// listed twice, so callers pass parts that do not overlap.
std::vector<std::string> Matching(const platform::LogCapture& log,
                                  const std::vector<std::string>& parts) {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        for (const auto& part : parts)
            if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
}

TEST_F(SyncTest, ThePlayCounterDecidesWhichCopyWins) {
    struct Case {
        int localCounter;
        int serverCounter;
        bool serverWins;
    };
    // The server wins only with strictly more games: 3 against 40 takes its copy, while the tie 12
    // against 12 stays local.
    const Case cases[] = {{12, 12, false}, {40, 3, false}, {3, 40, true}};
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.localCounter) + " vs " + std::to_string(c.serverCounter);
        Device device(DataDir(), server.url());
        // The id contains the case, such as "fb40 vs 3", because all cases share one server
        // process and must not find each other's records.
        const SocialAccount account{"fb" + what, "Ann", "ann@example.com", "Facebook"};
        const OrvData serverRecord = Record(c.serverCounter, 500, 2);
        ASSERT_EQ(device.Push(account, serverRecord), true);

        OrvGameData& store = device.store();
        store.GamePlayCounter(c.localCounter);
        store.Coin(90);
        store.UnlockCar(4);  // unlocked on this device only
        // A copy taken before the sync, since a server win replaces dataModel.
        const OrvData localRecord = store.dataModel;
        device.LogInFacebook(account.userId, *account.name, *account.email);
        OrvDataServerService sync(device.client);
        OutcomeProbe probe;
        platform::LogCapture log;
        Sync(device, sync, probe, log);

        EXPECT_EQ(probe.completed, 1) << what;
        EXPECT_EQ(probe.failed, 0) << what;
        if (c.serverWins) {
            // The exact list also proves what did not happen: no PUSHING line means a server win
            // sends nothing back.
            EXPECT_EQ(Matching(log, {"Result :", "Pulling data", "PUSHING"}),
                      (std::vector<std::string>{"Result : Take server data",
                                                "Pulling data successfully!"}));
            EXPECT_EQ(store.Coin(), 500) << what;
            EXPECT_EQ(store.GamePlayCounter(), c.serverCounter) << what;
            // The model equals the server's record, whose car list is {0, 2}, yet car 4 still
            // counts as unlocked below. An unlock therefore outlives its absence from dataModel.
            EXPECT_EQ(store.dataModel, serverRecord) << what;
            EXPECT_TRUE(store.isUnlockCar(2)) << what;
            EXPECT_TRUE(store.isUnlockCar(4)) << what << ": local unlocks stay";
            EXPECT_EQ(device.Pull(account), serverRecord) << what;
        } else {
            EXPECT_EQ(
                Matching(log, {"Result :", "Pulling data", "PUSHING"}),
                (std::vector<std::string>{"Result : Take local data", "Pulling data successfully!",
                                          "PUSHING STATUS: True"}));
            EXPECT_EQ(store.Coin(), 90) << what;
            OrvData stored = localRecord;
            // With as many games on both, the server keeps the cars it had unlocked too.
            if (c.localCounter == c.serverCounter) stored.carUnlockedList->push_back(2);
            // Lists compare in order, so on a tie the server's car 2 must come after the local
            // cars. With 40 against 3 the expected record is the local one unchanged, and car 2 is
            // not carried over.
            EXPECT_EQ(device.Pull(account), stored) << what << ": the server is overwritten";
        }
    }
}

TEST_F(SyncTest, AReinstalledGamePullsThePlayersProgressBack) {
    {
        // The inner scope ends the first device before the second is made, because store() reaches
        // the data through OrvGameData::Instance() and not through a member of the device.
        Device phone(DataDir(), server.url());
        phone.store().GamePlayCounter(9);
        phone.store().Coin(700);
        phone.store().UnlockStage(3);
        phone.store().SetLevelTune("engine0", 2);
        phone.LogInFacebook("1001", "Ann", "ann@example.com");
        OrvDataServerService sync(phone.client);
        OutcomeProbe probe;
        platform::LogCapture log;
        Sync(phone, sync, probe, log);
        // The account has no record yet, so 9 games beat 0 and the phone uploads. The second half
        // depends on this push having been accepted.
        ASSERT_TRUE(log.Contains("PUSHING STATUS: True"));
    }
    // A new folder means 0 games here against 9 on the server, so this time the server's copy
    // wins.
    Device reinstalled(DataDir(), server.url());
    EXPECT_EQ(reinstalled.store().Coin(), 0);
    reinstalled.LogInFacebook("1001", "Ann", "ann@example.com");
    OrvDataServerService sync(reinstalled.client);
    OutcomeProbe probe;
    platform::LogCapture log;
    Sync(reinstalled, sync, probe, log);
    EXPECT_EQ(probe.completed, 1);
    EXPECT_EQ(reinstalled.store().Coin(), 700);
    EXPECT_EQ(reinstalled.store().GamePlayCounter(), 9);
    EXPECT_TRUE(reinstalled.store().isUnlockStage(3));
    EXPECT_EQ(reinstalled.store().GetLevelTune("engine0"), 2);
}

TEST_F(SyncTest, WithAnIncompleteFacebookIdentityTheAppleAccountSyncs) {
    Device device(DataDir(), server.url());
    ASSERT_EQ(device.Push(kBen, Record(10, 250)), true);
    // The push above left a token for this account in the client; "invalid" is the value of a
    // client without one, so the sync has to log in itself.
    device.client->ServerToken("invalid");
    device.store().UserId("1001");  // name and e-mail never arrived
    device.accounts->facebookLogin = true;
    device.accounts->apple = SocialAccount{kBen.userId, kBen.name, kBen.email, ""};
    OrvDataServerService sync(device.client);
    OutcomeProbe probe;
    platform::LogCapture log;
    Sync(device, sync, probe, log);
    EXPECT_EQ(probe.completed, 1);
    // 250 coins can only come from the Apple account's record, as nothing was ever pushed for
    // 1001.
    EXPECT_EQ(device.store().Coin(), 250);
}

TEST_F(SyncTest, APullThatCannotRunFailsAtOnceWithItsReason) {
    struct Case {
        bool offline;
        bool loggedIn;
        const char* line;
    };
    const Case cases[] = {
        {true, true, "Pulling data failed there is no internet connection"},
        {false, false, "Pulling data failed because user not yet login"},
    };
    for (const Case& c : cases) {
        Device device(DataDir(), server.url(), c.offline);
        if (c.loggedIn) device.LogInFacebook("1001", "Ann", "ann@example.com");
        OrvDataServerService sync(device.client);
        OutcomeProbe probe;
        platform::LogCapture log;
        // No frame is run after this call, so the failure counted below must have been raised
        // inside it.
        sync.PullDataFromServer();
        EXPECT_EQ(probe.failed, 1) << c.line << ": at once";
        EXPECT_EQ(probe.completed, 0) << c.line;
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(device.services.http().requestsStarted(), 0u) << c.line;
    }
}

TEST_F(SyncTest, APullWithoutARecordLogsFacebookOutThenFails) {
    FixtureServer empty([](const SeenRequest& r) -> Reply {
        if (r.path == "/api/players/login") return {200, R"({"jwt":"T","user":null})"};
        return {200, R"({"code":200,"data":null})"};
    });
    Device device(DataDir(), empty.url());
    device.LogInFacebook("1001", "Ann", "ann@example.com");
    OrvDataServerService sync(device.client);
    OutcomeProbe probe;
    // Starts at -1 so that three results can be told apart: -1 for a logout never called, 0 for
    // one before the failure was raised, 1 for one after it.
    int failedAtLogout = -1;
    sync.SetFacebookLogout([&] {
        failedAtLogout = probe.failed;
        device.accounts->facebookLogin = false;
    });
    platform::LogCapture log;
    sync.PullDataFromServer();
    ASSERT_TRUE(device.RunUntil([&] { return probe.total() > 0; }));
    EXPECT_EQ(failedAtLogout, 0) << "logged out before onFialed";
    EXPECT_EQ(probe.failed, 1);
    EXPECT_TRUE(log.Contains("Pulling data failed because there is no data return!"));
    EXPECT_EQ(device.store().Coin(), 0);
}

TEST_F(SyncTest, TheStoresPushesReachTheServerForTheLoggedInAccount) {
    Device device(DataDir(), server.url());
    device.LogInFacebook("1001", "Ann", "ann@example.com");
    device.store().Coin(123);
    device.store().SetCarMaxDistance(1, 0, 456.5f);
    platform::LogCapture log;
    // Goes through the store alone; no sync object exists in this test.
    device.store().PushDataToServer();
    ASSERT_TRUE(device.RunUntil([&] { return log.Contains("PUSHING STATUS"); }));
    EXPECT_TRUE(log.Contains("PUSHING STATUS: True"));
    const auto onServer = device.Pull(kAnn);
    ASSERT_TRUE(onServer);
    EXPECT_EQ(onServer->coins, 123);
    EXPECT_EQ(onServer->maxDistanceDic->at("MAX_1_0"), 456.5f);

    device.accounts->facebookLogin = false;  // logged out: nothing is sent, nothing logged
    // Cleared so that the empty check below sees only the second push.
    log.Clear();
    const size_t before = device.services.http().requestsStarted();
    device.store().PushDataToServer();
    // Gives a request or log line that comes late a few frames to show itself.
    device.RunFrames(5);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(device.services.http().requestsStarted(), before);
}

// A record no game could make, from a server that would send it: the conflict rule still takes
// it (more games), but only what a game can make is stored, in one commit, with one log line.
TEST_F(SyncTest, APulledRecordStoresOnlyWhatAGameCanMake) {
    for (const long long coins : {-1000000LL, static_cast<long long>(INT_MIN)}) {
        std::string unlocks = "0,1";
        // Adds ids 1000 to 130999, which are 130000 ids. With their commas they take 9000*5 +
        // 90000*6 + 31000*7 = 802000 characters, which stays below the device's body limit of 1 <<
        // 20 = 1048576.
        for (int id = 1000; id < 131000; ++id) unlocks += "," + std::to_string(id);
        const std::string record =
            R"({"carUnlockedList":[)" + unlocks +
            R"(],"stageUnlockedList":[0,1,99],"maxDistanceDic":{"MAX_1_0":-1e30,"MAX_0_0":512.5,)"
            R"("MAX_0_7":80},"levelInStageDic":{"LEVEL_STAGE_0":2147483647,"LEVEL_STAGE_1":2},)"
            R"("tuneCarDic":{"engine0":1000000,"suspension0":-5,"fuel0":3,"engine99":2},)"
            R"("gamePlayCounter":40,"coins":)" +
            std::to_string(coins) + R"(,"nitro":-3})";
        onlinetest::FixtureServer fixture([&](const onlinetest::SeenRequest& r) {
            if (r.path == "/api/players/login")
                return onlinetest::Reply{
                    200, R"({"jwt":"T","user":{"name":"Ann","email":"ann@example.com"}})"};
            if (r.path == "/api/players/getPlayerData")
                return onlinetest::Reply{
                    200, R"({"code":200,"data":{"social_id":"1001","data":)" + record + "}}"};
            return onlinetest::Reply{200, R"({"code":200})"};
        });
        Device device(DataDir(), fixture.url());
        OrvGameData& store = device.store();
        // The limits decide what survives: levels up to 10 for cars 0 to 2 and a target of 5 for
        // stages 0 and 1. So fuel0 at 3 and LEVEL_STAGE_1 at 2 pass, while engine0 at 1000000,
        // engine99 and MAX_0_7 do not.
        RecordLimits limits;
        for (int car : {0, 1, 2}) limits.topTuneLevels[car] = {10, 10, 10, 10, 10};
        for (int stage : {0, 1}) limits.stageTargets[stage] = 5;
        store.SetRecordLimits(limits);
        store.GamePlayCounter(3);
        store.Coin(900);
        store.nitroAmount(2);
        device.LogInFacebook("1001", "Ann", "ann@example.com");
        OrvDataServerService sync(device.client);
        OutcomeProbe probe;
        platform::LogCapture log;
        sync.PullDataFromServer();
        // Waits up to 30 seconds instead of the default 8 because of the size of this record.
        ASSERT_TRUE(device.RunUntil([&] { return probe.total() > 0; }, 30));
        const std::string what = "coins " + std::to_string(coins);
        ASSERT_TRUE(log.Contains("Result : Take server data")) << what;

        auto& prefs = device.services.settings();
        EXPECT_EQ(store.Coin(), 900) << what << ": a balance below 0 keeps the player's";
        EXPECT_EQ(store.dataModel.coins, 900) << what;
        EXPECT_EQ(store.nitroAmount(), 2) << what;
        EXPECT_EQ(store.GamePlayCounter(), 40) << what << ": the conflict rule stands";
        // Asks for the key and not the value, since a getter's default could hide that a refused
        // value was written.
        EXPECT_FALSE(prefs.HasKey("engine0")) << what;
        EXPECT_FALSE(prefs.HasKey("suspension0")) << what;
        EXPECT_FALSE(prefs.HasKey("engine99")) << what;
        EXPECT_EQ(store.GetLevelTune("fuel0"), 3) << what;
        EXPECT_FALSE(prefs.HasKey("LEVEL_STAGE_0")) << what;
        EXPECT_EQ(store.GetLevelStageReactDistance(1), 2) << what;
        EXPECT_FALSE(prefs.HasKey("MAX_1_0")) << what;
        EXPECT_FALSE(prefs.HasKey("MAX_0_7")) << what;
        EXPECT_FLOAT_EQ(store.GetCarMaxDistance(0, 0), 512.5f) << what;
        EXPECT_TRUE(store.isUnlockCar(1)) << what;
        EXPECT_TRUE(store.isUnlockStage(1)) << what;
        EXPECT_FALSE(prefs.HasKey("Car1000")) << what;
        EXPECT_FALSE(prefs.HasKey("Level99")) << what;
        // Bounds the whole settings store, so that rows under key names not checked above are
        // caught too.
        EXPECT_LT(prefs.Dump().size(), 30u) << what << ": no row for an id of nothing";
        EXPECT_EQ(store.dataModel.carUnlockedList, (std::vector<int>{0, 1})) << what;
        EXPECT_EQ(log.Count("the pulled record carried values no game makes"), 1) << what;
        EXPECT_TRUE(log.Contains("130000 unlock ids of no car")) << what;
    }
}

}  // namespace
