/*
 * Exercises the progress store from three sides: its own getters and setters, the settings keys
 * they write, and the in-memory record `dataModel` kept beside them. Many cases seed settings or
 * call the store, then compare the whole record with one built by Record, so an unexpected extra
 * entry fails just as a missing one does. The store fills its record from the settings when it is
 * first obtained, so seeding has to come before the first call of store(). Later cases merge a
 * server's record into local progress, and reopen the settings file under a second engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "data/DataTestSupport.h"
#include "data/OrvGameData.h"
#include "data/ProgressKeys.h"
#include "data/TuneKey.h"
#include "platform/log.h"

namespace {

using datatest::DataTest;
using FloatMap = OrderedDictionary<float>;
using IntMap = OrderedDictionary<int>;

// States a whole expected record in one expression. An empty pair of braces assigns an empty list
// or map, which differs from leaving the field unassigned, as a default-built OrvData does.
OrvData Record(std::vector<int> cars, std::vector<int> stages, FloatMap best, IntMap levels,
               IntMap tune, int counter, int coins, int nitro) {
    OrvData d;
    d.carUnlockedList = std::move(cars);
    d.stageUnlockedList = std::move(stages);
    d.maxDistanceDic = std::move(best);
    d.levelInStageDic = std::move(levels);
    d.tuneCarDic = std::move(tune);
    d.gamePlayCounter = counter;
    d.coins = coins;
    d.nitro = nitro;
    return d;
}

// Notes what the store looked like each time the coin balance was announced.
class CoinListener : public engine::Component {
  public:
    // Reads the store from inside the callback, so the lists hold its state at the moment of the
    // announcement rather than after the setter or merge has returned. Each call adds one element
    // to all three lists, so equal indexes describe the same announcement.
    void OnCoinChange() {
        OrvGameData* store = OrvGameData::Instance();
        coinsSeen.push_back(store->Coin());
        recordCoinsSeen.push_back(store->dataModel.coins);
        // Car 2 is the one the merge case's server record unlocks, so this value shows whether
        // unlocks had been written by then.
        car2UnlockedSeen.push_back(store->isUnlockCar(2));
    }
    std::vector<int> coinsSeen;
    std::vector<int> recordCoinsSeen;
    std::vector<bool> car2UnlockedSeen;
};

class StoreTest : public DataTest {
  protected:
    // Call this at most once per test and after any coin changes that should not be counted:
    // listener_ holds a single pointer, and TearDown unsubscribes only that one.
    CoinListener* Listen() {
        listener_ = engine.CreateObject("Listener")->AddComponent<CoinListener>();
        OrvGameData::onCoinChange.Add(listener_, &CoinListener::OnCoinChange);
        return listener_;
    }
    void TearDown() override {
        // The event belongs to the class, not to one store, so it lives on after this test. A
        // subscription left in it would still point at this test's listener when a later test
        // changes the coins.
        if (listener_) OrvGameData::onCoinChange.Remove(listener_, &CoinListener::OnCoinChange);
    }

  private:
    // Stays null in tests that never call Listen, which tells TearDown there is nothing to remove.
    CoinListener* listener_ = nullptr;
};

TEST_F(StoreTest, FreshInstallHasCarAndStageZeroAndARecordWithOnlyThem) {
    engine.RegisterScene("Home", [](engine::Engine&) {});
    OrvGameData* store = OrvGameData::Instance();
    // An ASSERT, because the lines below dereference the pointer and a null one has to end the
    // test here.
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->gameObject()->name, "GameData");

    EXPECT_EQ(store->Coin(), 0);
    EXPECT_EQ(store->nitroAmount(), 0);
    EXPECT_EQ(store->GamePlayCounter(), 0);
    EXPECT_EQ(store->carSelect(), 0);
    EXPECT_EQ(store->stageSelect(), 0);
    EXPECT_TRUE(store->isUnlockCar(0));
    EXPECT_TRUE(store->isUnlockStage(0));
    EXPECT_FALSE(store->isUnlockCar(1));
    EXPECT_FALSE(store->isUnlockStage(1));
    EXPECT_FALSE(store->facebookUser());
    // Car 0 and stage 0 are listed although no key was stored for them.
    EXPECT_EQ(store->dataModel, Record({0}, {0}, {}, {}, {}, 0, 0, 0));

    const OrvAppConfigurationData& config = store->appConfigurationData;
    EXPECT_TRUE(config.isBannerEnabled);
    EXPECT_FALSE(config.isEnabledInterstitialHomeScreen);
    EXPECT_FALSE(config.isEnabledInterstitialMapScreen);
    EXPECT_TRUE(config.isEnabledInterstitialGameOver);
    EXPECT_EQ(config.numArriveHomeBeforeDisplayInterstitial, 1);
    EXPECT_EQ(config.numArriveMapBeforeDisplayInterstitial, 1);
    EXPECT_EQ(config.numArriveGameOverBeforeDialplayInterstitial, 1);

    // One store for the whole run: it survives a scene load and is found again.
    ASSERT_TRUE(engine.LoadSceneNow("Home"));
    EXPECT_EQ(OrvGameData::Instance(), store);
    EXPECT_NE(engine.Find("GameData"), nullptr);
}

// The seeded keys sit on both sides of each limit. MAX_10_10 is the last pair taken and MAX_11_0
// is just past it; MAX_0_0 at 0 and MAX_3_3 at -4 are dropped for their values, as are
// LEVEL_STAGE_1 and engine3 at 0.
TEST_F(StoreTest, RecordTakesOnlyProgressAboveZeroWithinCarsAndStagesZeroToTen) {
    prefs().SetInt("ORV_COIN", 250);
    prefs().SetInt("Nitro", 4);
    prefs().SetInt("GAME_PLAY_COUNTER", 7);
    prefs().SetInt("Car3", 3);
    prefs().SetInt("Car4", 2);  // any value but 3 is locked
    prefs().SetInt("Car11", 3);
    prefs().SetInt("Level10", 3);
    prefs().SetFloat("MAX_0_0", 0);
    prefs().SetFloat("MAX_3_3", -4);
    prefs().SetFloat("MAX_1_2", 12.5f);
    prefs().SetFloat("MAX_10_10", 7);
    prefs().SetFloat("MAX_11_0", 50);
    prefs().SetInt("LEVEL_STAGE_1", 0);
    prefs().SetInt("LEVEL_STAGE_2", 3);
    prefs().SetInt("LEVEL_STAGE_11", 2);
    prefs().SetInt("engine3", 0);
    prefs().SetInt("speed4", 2);
    prefs().SetInt("nitro10", 1);
    prefs().SetInt("fuel11", 3);

    OrvGameData& s = store();
    // Of the seeded cars only 3 gets in: Car4 holds 2 and Car11 is out of range. Car 0 joins it
    // without a key of its own, as stage 0 joins stage 10.
    EXPECT_EQ(s.dataModel,
              Record({0, 3}, {0, 10}, {{"MAX_1_2", 12.5f}, {"MAX_10_10", 7}},
                     {{"LEVEL_STAGE_2", 3}}, {{"speed4", 2}, {"nitro10", 1}}, 7, 250, 4));
    // Progress beyond car or stage 10 is kept in the settings, only not in the record.
    EXPECT_TRUE(s.isUnlockCar(11));
    EXPECT_FLOAT_EQ(s.GetCarMaxDistance(11, 0), 50);
    EXPECT_EQ(s.GetLevelTune("fuel11"), 3);
}

TEST_F(StoreTest, RecordWritesItsMapsInTheOrderItIsBuilt) {
    // Stored out of order, and with numbers whose text order differs from their number order.
    for (const char* key : {"MAX_1_0", "MAX_0_10", "MAX_0_2"}) prefs().SetFloat(key, 5);
    for (const char* key : {"LEVEL_STAGE_10", "LEVEL_STAGE_2"}) prefs().SetInt(key, 1);
    // The expected order goes by car number first and by tune key within a car, so fuel0 comes
    // before engine2, and engine2 before suspension2. Sorted as text, engine2 would lead and
    // speed10 would come before suspension2.
    for (const char* key : {"speed10", "engine2", "suspension2", "fuel0"}) prefs().SetInt(key, 1);

    // The text itself is searched because comparing two records ignores the order of their maps
    // and could not show a wrong one.
    const std::string text = store().dataModel.ToJsonText();
    EXPECT_NE(text.find(R"("maxDistanceDic":{"MAX_0_2":5.0,"MAX_0_10":5.0,"MAX_1_0":5.0})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("levelInStageDic":{"LEVEL_STAGE_2":1,"LEVEL_STAGE_10":1})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("tuneCarDic":{"fuel0":1,"engine2":1,"suspension2":1,"speed10":1})"),
              std::string::npos)
        << text;
    // A record read back from that text equals one whose maps hold the same entries in
    // another order.
    OrvData shuffled = *OrvData::FromJsonText(text);
    // Only this map is replaced. The other fields still come from the parsed text, so the
    // comparison also checks that they survived the round trip.
    shuffled.maxDistanceDic = FloatMap{{"MAX_1_0", 5}, {"MAX_0_2", 5}, {"MAX_0_10", 5}};
    EXPECT_EQ(shuffled, store().dataModel);
}

TEST_F(StoreTest, PropertiesWriteTheirStoredKeysAtOnce) {
    OrvGameData& s = store();
    struct Case {
        const char* key;
        std::function<void(int)> set;
        std::function<int()> get;
    };
    // Each row pairs a settings key with the setter and getter that must use it. The lambdas hold
    // `s` by reference and run only inside this test.
    const std::vector<Case> cases = {
        {"ORV_COIN", [&](int v) { s.Coin(v); }, [&] { return s.Coin(); }},
        {"GAME_PLAY_COUNTER", [&](int v) { s.GamePlayCounter(v); },
         [&] { return s.GamePlayCounter(); }},
        {"Nitro", [&](int v) { s.nitroAmount(v); }, [&] { return s.nitroAmount(); }},
        {"SelectedCar", [&](int v) { s.carSelect(v); }, [&] { return s.carSelect(); }},
        {"SelectedLevel", [&](int v) { s.stageSelect(v); }, [&] { return s.stageSelect(); }},
    };
    int value = 11;
    for (const Case& c : cases) {
        // The value is raised before each call, so the five properties get 12 to 16 in table
        // order. As no two share a number, a setter that wrote to another property's key would
        // show up.
        c.set(++value);
        EXPECT_EQ(prefs().GetInt(c.key), value) << c.key;
        EXPECT_EQ(c.get(), value) << c.key;
    }
    // The record must follow the setters without being rebuilt. Coins, counter and nitro were the
    // first three rows, hence 12, 13 and 14.
    EXPECT_EQ(s.dataModel.coins, 12);
    EXPECT_EQ(s.dataModel.gamePlayCounter, 13);
    EXPECT_EQ(s.dataModel.nitro, 14);

    s.UserName("Ann");
    s.UserId("1001");
    s.UserEmail("ann@example.com");
    EXPECT_EQ(prefs().GetString("user-name"), "Ann");
    EXPECT_EQ(prefs().GetString("user-id"), "1001");
    EXPECT_EQ(prefs().GetString("user-email"), "ann@example.com");
}

TEST_F(StoreTest, OperationsWriteTheirKeysAndReplaceRecordEntries) {
    OrvGameData& s = store();
    // These selections supply what the shorter overloads leave out: with car 2 and stage 1,
    // SetCarMaxDistance(55.5f) writes MAX_2_1 and SetLevelStageReactDistance(2) writes
    // LEVEL_STAGE_1.
    s.carSelect(2);
    s.stageSelect(1);

    s.SetCarMaxDistance(55.5f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("MAX_2_1"), 55.5f);
    EXPECT_FLOAT_EQ(s.GetCarMaxDistance(), 55.5f);
    s.SetCarMaxDistance(2, 1, 40);  // overwrites: the caller decides what a best is
    EXPECT_FLOAT_EQ(s.GetCarMaxDistance(2, 1), 40);

    s.SetLevelStageReactDistance(2);
    EXPECT_EQ(prefs().GetInt("LEVEL_STAGE_1"), 2);
    EXPECT_EQ(s.GetLevelStageReactDistance(), 2);
    // The stage comes first and the level second, so this stores 1 under LEVEL_STAGE_4.
    s.SetLevelStageReactDistance(4, 1);
    EXPECT_EQ(s.GetLevelStageReactDistance(4), 1);

    s.SetLevelTune("speed4", 1);
    s.SetLevelTune("speed4", 3);
    EXPECT_EQ(prefs().GetInt("speed4"), 3);
    EXPECT_EQ(s.GetLevelTune("speed4"), 3);
    // A tune key that was never stored reads as level 0.
    EXPECT_EQ(s.GetLevelTune("engine9"), 0);

    s.UnlockCar(5);
    // The second unlock must change nothing; the record compared below holds 5 once.
    s.UnlockCar(5);
    s.UnlockStage(2);
    EXPECT_EQ(prefs().GetInt("Car5"), 3);
    EXPECT_EQ(prefs().GetInt("Level2"), 3);
    EXPECT_TRUE(s.isUnlockCar(5));
    EXPECT_TRUE(s.isUnlockStage(2));

    // Overwritten entries appear once with their last value: MAX_2_1 is 40 rather than 55.5, and
    // speed4 is 3 rather than 1.
    EXPECT_EQ(s.dataModel,
              Record({0, 5}, {0, 2}, {{"MAX_2_1", 40}},
                     {{"LEVEL_STAGE_1", 2}, {"LEVEL_STAGE_4", 1}}, {{"speed4", 3}}, 0, 0, 0));
}

TEST_F(StoreTest, ABrokenDistanceIsRefusedAndTheBestKept) {
    OrvGameData& s = store();
    s.SetCarMaxDistance(1, 1, 80);
    // Capturing starts after the valid write, so the count of 2 below belongs to the two refused
    // ones.
    platform::LogCapture log;
    // No finite distance compares greater than NaN or infinity, so a stored one would stand
    // against every later run. Both the settings and the record must keep 80.
    s.SetCarMaxDistance(1, 1, std::numeric_limits<float>::quiet_NaN());
    s.SetCarMaxDistance(1, 1, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(s.GetCarMaxDistance(1, 1), 80);
    EXPECT_FLOAT_EQ(s.dataModel.maxDistanceDic->at("MAX_1_1"), 80);
    EXPECT_EQ(log.Count("OrvGameData: SetCarMaxDistance refused"), 2);
}

TEST_F(StoreTest, CoinSetterAnnouncesEachChangeAfterStoringIt) {
    OrvGameData& s = store();
    CoinListener* listener = Listen();
    s.Coin(30);
    // Setting the same balance again still counts as a change to announce, so 30 is seen twice.
    s.Coin(30);
    s.Coin(45);
    EXPECT_EQ(listener->coinsSeen, (std::vector<int>{30, 30, 45}));
    // The record's own coins already match at each announcement, so a listener may read either the
    // getter or `dataModel`.
    EXPECT_EQ(listener->recordCoinsSeen, (std::vector<int>{30, 30, 45}));
}

// Local and server progress overlap in one map key, MAX_0_0, at 100 here and 90 there. Car 7,
// engine1 and LEVEL_STAGE_0 exist only locally; car 2, stage 1, MAX_0_1, LEVEL_STAGE_1 and speed0
// only on the server.
TEST_F(StoreTest, SaveLocalFromDataAddsToLocalProgressAndAdoptsTheRecord) {
    OrvGameData& s = store();
    s.Coin(10);
    s.UnlockCar(7);
    s.SetLevelTune("engine1", 2);
    s.SetCarMaxDistance(0, 0, 100);
    s.SetLevelStageReactDistance(0, 1);
    // Subscribed after Coin(10), so that change is not among the announcements expected below.
    CoinListener* listener = Listen();

    const OrvData server = Record({0, 2}, {0, 1}, {{"MAX_0_1", 20}, {"MAX_0_0", 90}},
                                  {{"LEVEL_STAGE_1", 2}}, {{"speed0", 1}}, 40, 500, 3);
    s.SaveLocalFromData(server);

    // One announcement, with the new balance, before any unlock was written.
    EXPECT_EQ(listener->coinsSeen, std::vector<int>{500});
    EXPECT_EQ(listener->car2UnlockedSeen, std::vector<bool>{false});

    EXPECT_EQ(s.Coin(), 500);
    EXPECT_EQ(s.nitroAmount(), 3);
    EXPECT_EQ(s.GamePlayCounter(), 40);
    EXPECT_TRUE(s.isUnlockCar(2));
    EXPECT_TRUE(s.isUnlockCar(7));  // unlocked only here, and stays so
    EXPECT_TRUE(s.isUnlockStage(1));
    EXPECT_EQ(s.GetLevelTune("speed0"), 1);
    EXPECT_EQ(s.GetLevelTune("engine1"), 2);
    EXPECT_FLOAT_EQ(s.GetCarMaxDistance(0, 1), 20);
    EXPECT_FLOAT_EQ(s.GetCarMaxDistance(0, 0), 90);  // the server's value for a key it sent
    EXPECT_EQ(s.GetLevelStageReactDistance(1), 2);
    EXPECT_EQ(s.GetLevelStageReactDistance(0), 1);
    // The record in memory becomes the server's exactly. Car 7, engine1 and LEVEL_STAGE_0 are
    // absent from it although the settings still hold them.
    EXPECT_EQ(s.dataModel, server);

    // The next start builds the record from everything stored, local extras included.
    s.CloneDataFromPlayerprefs();
    EXPECT_EQ(s.dataModel, Record({0, 2, 7}, {0, 1}, {{"MAX_0_0", 90}, {"MAX_0_1", 20}},
                                  {{"LEVEL_STAGE_0", 1}, {"LEVEL_STAGE_1", 2}},
                                  {{"engine1", 2}, {"speed0", 1}}, 40, 500, 3));
}

TEST_F(StoreTest, SaveLocalFromDataTreatsMissingListsAndMapsAsEmpty) {
    OrvGameData& s = store();
    s.UnlockCar(4);
    s.SetLevelTune("fuel4", 2);
    OrvData server;  // what a server record without its lists and maps reads as
    server.coins = 60;
    server.gamePlayCounter = 9;

    s.SaveLocalFromData(server);
    EXPECT_EQ(s.Coin(), 60);
    EXPECT_TRUE(s.isUnlockCar(4));
    EXPECT_EQ(s.GetLevelTune("fuel4"), 2);
    // Nothing local is mixed in, so not even car 0 or the stored car 4 is listed. The missing
    // lists and maps compare equal to empty ones.
    EXPECT_EQ(s.dataModel, Record({}, {}, {}, {}, {}, 9, 60, 0));

    // The adopted record keeps working with the operations that add to it.
    s.UnlockCar(6);
    s.SetLevelTune("nitro6", 1);
    EXPECT_EQ(s.dataModel.carUnlockedList, std::vector<int>{6});
    EXPECT_EQ(s.dataModel.tuneCarDic, (IntMap{{"nitro6", 1}}));
}

TEST_F(StoreTest, SaveLocalFromDataSkipsEntriesThatAreNotKeysOfTheirMap) {
    OrvGameData& s = store();
    s.carSelect(2);
    // Four entries do not fit their map: Nitro, SelectedCar and ORV_COIN name other settings, and
    // MAX_01_2 writes its car number with a leading zero. MAX_1_2 and engine2 are the two that
    // must get through.
    const OrvData server =
        Record({0}, {0}, {{"Nitro", 5}, {"MAX_01_2", 3}, {"MAX_1_2", 8}}, {{"SelectedCar", 4}},
               {{"ORV_COIN", 999}, {"engine2", 1}}, 5, 77, 2);
    platform::LogCapture log;
    s.SaveLocalFromData(server);

    // These settings share names with skipped entries. They must keep the record's own 77 coins
    // and 2 nitro, and the locally selected car 2, not 999, 5 and 4.
    EXPECT_EQ(s.Coin(), 77);
    EXPECT_EQ(s.nitroAmount(), 2);
    EXPECT_EQ(s.carSelect(), 2);
    EXPECT_FALSE(prefs().HasKey("MAX_01_2"));
    EXPECT_EQ(s.GetLevelTune("engine2"), 1);
    EXPECT_FLOAT_EQ(s.GetCarMaxDistance(1, 2), 8);
    EXPECT_EQ(log.Count("OrvGameData: SaveLocalFromData skipped"), 4);
    EXPECT_TRUE(log.Contains("\"ORV_COIN\" of tuneCarDic"));
    // The adopted record loses the skipped entries too, so it differs here from the one passed in.
    EXPECT_EQ(s.dataModel, Record({0}, {0}, {{"MAX_1_2", 8}}, {}, {{"engine2", 1}}, 5, 77, 2));
}

TEST_F(StoreTest, FacebookUserFollowsTheStoredFields) {
    OrvGameData& s = store();
    s.UserName("Ann");
    s.UserId("1001");
    // Name and id alone make no user; all three fields have to be stored.
    EXPECT_FALSE(s.facebookUser());
    s.UserEmail("1001");  // an account without e-mail stores its id there
    ASSERT_TRUE(s.facebookUser());
    EXPECT_EQ(s.facebookUser()->userName, "Ann");
    EXPECT_EQ(s.facebookUser()->userId, "1001");
    EXPECT_EQ(s.facebookUser()->email, "1001");

    s.UserName("Bob");
    s.UserId("2002");
    EXPECT_EQ(s.facebookUser()->userName, "Bob");
    EXPECT_EQ(s.facebookUser()->userId, "2002");
    // Removing the key directly, without a call to the store, is enough to make the user
    // disappear, so the answer must come from the settings and not from an earlier result.
    prefs().DeleteKey("user-email");
    EXPECT_FALSE(s.facebookUser());
}

TEST(StoreKeys, KeysAreThePrefixAndPlainDecimalNumbers) {
    EXPECT_EQ(ProgressKeys::Car(3), "Car3");
    EXPECT_EQ(ProgressKeys::Level(12), "Level12");
    EXPECT_EQ(ProgressKeys::MaxDistance(2, 1), "MAX_2_1");
    EXPECT_EQ(ProgressKeys::LevelStage(0), "LEVEL_STAGE_0");
    const std::vector<std::string> names = {"engine0", "suspension1", "fuel2", "speed3", "nitro4"};
    // The index serves both as position and as car number, so i = 2 must give fuel2. The cast pins
    // each key's numeric value to its place in kAllTuneKeys, and the last check takes the name
    // back to the key.
    for (size_t i = 0; i < kAllTuneKeys.size(); ++i) {
        EXPECT_EQ(TuneCarKey(kAllTuneKeys[i], static_cast<int>(i)), names[i]);
        EXPECT_EQ(static_cast<size_t>(kAllTuneKeys[i]), i);
        EXPECT_EQ(TuneKeyFromName(TuneKeyName(kAllTuneKeys[i])), kAllTuneKeys[i]);
    }
    // Names are matched with their case, so a capital letter finds no key.
    EXPECT_FALSE(TuneKeyFromName("Engine"));
}

TEST(StoreReopen, PropertiesPersistAcrossAReopenOfTheSettingsFile) {
    // Declared outside the inner block so that the folder outlives the first run and the second
    // finds the same settings file.
    datatest::TempDir tmp;
    {
        // At the end of the block the engine is destroyed first and the services after it, the
        // reverse of their declaration. Both are gone before the file is opened again.
        platform::Services services(tmp.path, /*offline*/ true);
        engine::Engine engine;
        OrvGameData& s = *OrvGameData::Instance();
        s.Coin(1234);
        s.GamePlayCounter(8);
        s.nitroAmount(3);
        s.carSelect(4);
        s.stageSelect(3);
        s.UnlockCar(4);
        s.UnlockStage(3);
        s.SetLevelTune(TuneCarKey(TuneKey::engine, 4), 2);
        s.SetCarMaxDistance(4, 3, 812.25f);
        s.SetLevelStageReactDistance(3, 2);
        s.UserName("Ann");
        s.UserId("1001");
        s.UserEmail("ann@example.com");
    }
    platform::Services services(tmp.path, /*offline*/ true);
    engine::Engine engine;
    OrvGameData& s = *OrvGameData::Instance();  // a new store: the last one went with its engine
    EXPECT_EQ(s.Coin(), 1234);
    EXPECT_EQ(s.GamePlayCounter(), 8);
    EXPECT_EQ(s.nitroAmount(), 3);
    EXPECT_EQ(s.carSelect(), 4);
    EXPECT_EQ(s.stageSelect(), 3);
    // Without arguments this reads MAX_4_3, so it depends on the reopened selection of car 4 and
    // stage 3 as well as on the distance.
    EXPECT_FLOAT_EQ(s.GetCarMaxDistance(), 812.25f);
    EXPECT_EQ(s.GetLevelStageReactDistance(), 2);
    EXPECT_EQ(s.GetLevelTune("engine4"), 2);
    ASSERT_TRUE(s.facebookUser());
    EXPECT_EQ(s.facebookUser()->email, "ann@example.com");
    EXPECT_EQ(s.dataModel, Record({0, 4}, {0, 3}, {{"MAX_4_3", 812.25f}}, {{"LEVEL_STAGE_3", 2}},
                                  {{"engine4", 2}}, 8, 1234, 3));
}

}  // namespace
