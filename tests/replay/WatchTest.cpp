// The watch button of the end screens, in the whole game in this process: the run just
// finished plays again in the race scene while the stored progress is kept aside, live pedals
// and nitro reach nothing, and the player is back on the run's end screen at its end or at
// once on the back key, with every stored file as it was. Held, the gas key plays the watch
// faster and it still ends as raced; the save button keeps a copy of the run to share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/desktop/DesktopFixture.h"
#include "data/OrvGameData.h"
#include "data/ProgressKeys.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "race/CarInput.h"
#include "race/GameManager.h"
#include "race/GameOver.h"
#include "race/WatchReplayScreen.h"
#include "replay/ReplayStore.h"
#include "support/FolderSnapshot.h"
#include "support/TempDir.h"

namespace {

using desktop_test::GameSession;
using engine::Key;
using testing_support::FolderSnapshot;

std::string Top(GameSession& game) {
    const auto stack = game.Stack();
    return stack.empty() ? "" : stack.back();
}

// Runs until the screen named name is on top, for at most seconds.
bool RunUntilTop(GameSession& game, const std::string& name, double seconds) {
    for (double t = 0; t < seconds; t += 0.25) {
        if (Top(game) == name) return true;
        game.Seconds(0.25);
    }
    return Top(game) == name;
}

struct Figures {
    std::string score, best;
    bool operator==(const Figures&) const = default;
};

Figures EndFigures(GameSession& game) {
    const GameOver* screen = game.engine.FindObjectOfType<GameOver>();
    if (!screen || !screen->txtScore || !screen->txtBestScore) return {};
    return {screen->txtScore->text, screen->txtBestScore->text};
}

// The race display's distance and coins, behind the end screen.
struct Display {
    std::string distance, coins;
    bool operator==(const Display&) const = default;
};

Display DisplayFigures() {
    const GameManager* race = GameManager::InstanceIfAny();
    if (!race || !race->DistanceTXT || !race->CoinTXT) return {};
    return {race->DistanceTXT->text, race->CoinTXT->text};
}

// A race on the first stage with two nitro charges: gas for seven seconds with a charge fired
// on the way, then the car rolls to a stop and the tank runs dry. The test begins on its lost
// screen, once the interstitial after it has come and gone.
class WatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.emplace(dir.path().string(), "Home");
        platform::Prefs().SetInt(ProgressKeys::NITRO, 2);
        game->engine.LoadSceneNow("Level0");
        game->Seconds(1);
        Pedal("gas", true);
        game->Seconds(2);
        game->Key(Key::Up);  // the nitro key
        game->Seconds(5);
        Pedal("gas", false);
        ASSERT_TRUE(RunUntilTop(*game, "GameOver", 120)) << "the tank ran dry";
        game->Seconds(6);
        ASSERT_EQ(Top(*game), "GameOver");
        ASSERT_EQ(platform::Prefs().GetInt(ProgressKeys::NITRO), 1) << "the race fired a charge";
        figures = EndFigures(*game);
        ASSERT_FALSE(figures.score.empty());
        display = DisplayFigures();
        ASSERT_FALSE(display.distance.empty());
        before = FolderSnapshot(dir.path().string());
    }

    void Pedal(const char* pedal, bool down) { game->runner.hooks().pedal(pedal, down); }
    bool Tap(const std::string& name) { return game->runner.hooks().tap(name); }

    testing_support::TempDir dir;
    std::optional<GameSession> game;
    Figures figures;
    Display display;
    std::map<std::string, std::string> before;
};

TEST_F(WatchTest, TheRunPlaysAgainIgnoringLiveInputAndTheEndScreenComesBackWithNothingStored) {
    ASSERT_TRUE(Tap("BtnWatchReplay"));
    game->Seconds(0.5);
    EXPECT_EQ(game->engine.activeSceneName(), "Level0");
    EXPECT_EQ(Top(*game), "WatchReplay");
    EXPECT_EQ(game->Focused(), "BtnCloseReplay");
    EXPECT_TRUE(game->log.Contains("Replays: watching stage 0, car 0, out of fuel at"));

    // Everything a player could press while watching: the pedals (by hand and on the screen),
    // the nitro key and button, the push; before the recorded charge and after its button is
    // back. (Where the pause button was, the watch's close button is.)
    game->Key(Key::Up);
    Pedal("brake", true);
    for (const char* button : {"BtnGas", "BtnNitro"}) Tap(button);
    const CarInput* pedals = game->engine.FindObjectOfType<CarInput>();
    ASSERT_TRUE(pedals && pedals->imgBreak);
    EXPECT_EQ(pedals->imgBreak->sprite.texture, pedals->spBreak[0].texture)
        << "the brake pedal is not even shown pressed";
    game->Seconds(9);
    EXPECT_EQ(Top(*game), "WatchReplay") << "the race's buttons are out of reach";
    for (int i = 0; i < 3; ++i) {
        game->Key(Key::Up);
        game->Key(Key::Space);
        game->Seconds(1.5);
    }
    EXPECT_EQ(GameManager::Instance()->nitroCounter(), 1)
        << "the recorded charge was spent, and no other";
    Pedal("brake", false);

    ASSERT_TRUE(RunUntilTop(*game, "GameOver", 90)) << "the watch ran to the run's end";
    EXPECT_TRUE(game->log.Contains("Replays: watched to the end: stage 0, car 0, out of fuel at"));
    EXPECT_TRUE(game->log.Contains(", as raced")) << "the live presses changed nothing";
    game->Seconds(3);
    EXPECT_EQ(Top(*game), "GameOver");
    EXPECT_EQ(EndFigures(*game), figures);
    EXPECT_EQ(game->log.Count("IsAllowShowAtGameOver"), 1)
        << "the race's ad, and none for the watch";
    EXPECT_EQ(FolderSnapshot(dir.path().string()), before)
        << "watching changes no stored file: no coins, bests, levels, counter, replays";

    // The stores are the player's again: the replay button counts a game as ever.
    const int played = OrvGameData::Instance()->GamePlayCounter();
    ASSERT_TRUE(Tap("BtnReplay"));
    game->Seconds(1);
    EXPECT_EQ(OrvGameData::Instance()->GamePlayCounter(), played + 1);
    EXPECT_EQ(Top(*game), "GameManager") << "a race of its own, not a watch";
}

TEST_F(WatchTest, TheBackKeyLeavesTheWatchForTheEndScreenAtOnceAndTheRunCanBeWatchedAgain) {
    ASSERT_TRUE(Tap("BtnWatchReplay"));
    game->Seconds(4);
    ASSERT_EQ(Top(*game), "WatchReplay");
    game->Key(Key::Escape);
    EXPECT_EQ(Top(*game), "GameOver");
    EXPECT_TRUE(game->log.Contains("Replays: the watch was left at step"));
    EXPECT_EQ(EndFigures(*game), figures) << "the race's figures, not the watch's";
    EXPECT_EQ(DisplayFigures(), display) << "and the display behind them shows the race's too";
    EXPECT_EQ(game->engine.time().timeScale, 0) << "the watched race stands still beneath";
    const auto* car = game->engine.FindWithTag("Player")->GetComponent<engine::Rigidbody2D>();
    EXPECT_TRUE(car->isKinematic()) << "and its car is held where it stopped";
    game->Seconds(1);
    EXPECT_EQ(FolderSnapshot(dir.path().string()), before);

    game->Seconds(2);
    ASSERT_TRUE(Tap("BtnWatchReplay"));
    game->Seconds(1);
    EXPECT_EQ(Top(*game), "WatchReplay") << "the same run, again";
    ASSERT_TRUE(Tap("BtnCloseReplay"));
    game->Seconds(0.5);
    EXPECT_EQ(Top(*game), "GameOver");
    EXPECT_EQ(FolderSnapshot(dir.path().string()), before);
}

TEST_F(WatchTest, HoldingTheGasKeyPlaysTheRunFourTimesAsFastAndItStillEndsAsRaced) {
    std::string why;
    const auto raced = replay::ReadReplayFile(replay::LastRunPath(dir.path().string()), &why);
    ASSERT_TRUE(raced) << why;
    const double racedSeconds = raced->outcome.endStep * 0.02;
    ASSERT_TRUE(Tap("BtnWatchReplay"));
    game->Seconds(0.5);
    ASSERT_EQ(Top(*game), "WatchReplay");
    const WatchReplayScreen* overlay = game->engine.FindObjectOfType<WatchReplayScreen>();
    ASSERT_TRUE(overlay && overlay->lblWatchSpeed);
    EXPECT_EQ(overlay->lblWatchSpeed->text, "") << "the speed raced shows no label";

    game->input().InjectKey(Key::Right, true);
    game->Seconds(0.5);
    EXPECT_EQ(overlay->lblWatchSpeed->text, "2\u00d7");
    game->Seconds(1);
    EXPECT_EQ(overlay->lblWatchSpeed->text, "4\u00d7");
    double watched = 2;
    for (; Top(*game) != "GameOver" && watched < racedSeconds; watched += 0.25) game->Seconds(0.25);
    game->input().InjectKey(Key::Right, false);
    ASSERT_EQ(Top(*game), "GameOver");
    EXPECT_LT(watched, racedSeconds / 3) << "a run of " << racedSeconds << " s";
    EXPECT_TRUE(game->log.Contains(", as raced")) << "every step was stepped, only faster";
    EXPECT_EQ(EndFigures(*game), figures);
    EXPECT_EQ(game->engine.time().timeScale, 0) << "the end stands still, fast-forward or not";
    EXPECT_EQ(FolderSnapshot(dir.path().string()), before);
}

TEST_F(WatchTest, SaveKeepsACopyOfTheRunWhereThePlayerCanShareItAndSaysWhere) {
    testing_support::TempDir shared;
    const std::string folder = shared.path().string() + "/Hill Dash";
    setenv("HILLDASH_SHARE_DIR", folder.c_str(), 1);
    ASSERT_TRUE(Tap("BtnWatchReplay"));
    game->Seconds(1);
    const WatchReplayScreen* overlay = game->engine.FindObjectOfType<WatchReplayScreen>();
    ASSERT_TRUE(overlay && overlay->lblSaved);
    for (int time = 0; time < 2; ++time) {  // the same run saved twice is one file
        ASSERT_TRUE(Tap("BtnSaveReplay"));
        game->Seconds(0.5);
    }
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    const std::string name = saved[0].filename().string();
    EXPECT_EQ(name.rfind("HillDash-Level0-car0-", 0), 0u) << name;
    EXPECT_EQ(before.at(replay::LastRunPath(dir.path().string())),
              FolderSnapshot(folder).at(saved[0].string()))
        << "the run as recorded, byte for byte";
    EXPECT_EQ(overlay->lblSaved->text, "Replay saved for sharing:\n" + saved[0].string());
    EXPECT_TRUE(overlay->lblSaved->gameObject()->parent()->activeSelf());

    // A folder that cannot be made says so, and the watch goes on.
    const std::string blocked = shared.path().string() + "/a-file";
    std::ofstream(blocked) << "not a folder";
    setenv("HILLDASH_SHARE_DIR", (blocked + "/Hill Dash").c_str(), 1);
    ASSERT_TRUE(Tap("BtnSaveReplay"));
    game->Seconds(0.5);
    unsetenv("HILLDASH_SHARE_DIR");
    EXPECT_EQ(overlay->lblSaved->text.rfind("The replay could not be saved:\n", 0), 0u)
        << overlay->lblSaved->text;
    EXPECT_NE(overlay->lblSaved->text.find(blocked), std::string::npos) << "it names the path";
    EXPECT_EQ(Top(*game), "WatchReplay");
    game->Key(Key::Escape);
    EXPECT_EQ(FolderSnapshot(dir.path().string()), before) << "nothing in the data folder";
}

}  // namespace
