// The end of a run as the player reads it, on the real first stage cut short to 200 m with
// known target bonuses and win award, driven with the gas held: the win screen lists the
// coins the run earned by source, and the lines add up to what the balance grew by; the
// targets, the new best and the way on to the next stage (unlock it, then race it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/DesktopFixture.h"
#include "content/GameCatalog.h"
#include "data/OrvGameData.h"
#include "engine/ui/Text.h"
#include "race/GameManager.h"
#include "race/ScoreItem.h"
#include "support/TempDir.h"

namespace desktop_test {
namespace {

constexpr float kLength = 200;
const std::vector<int> kBonuses = {100, 200, 300};  // targets at 60, 120 and 180 m
constexpr int kWinAward = 700;

class RunResultTest : public ::testing::Test {
  protected:
    testing_support::TempDir dir;

    static std::string Label(GameSession& game, const std::string& name) {
        engine::GameObject* e = game.Element(name);
        auto* text = e ? e->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no " + name + ")";
    }
    static bool Shown(GameSession& game, const std::string& name) {
        engine::GameObject* e = game.Element(name);
        return e && e->activeInHierarchy();
    }
    static void Tap(GameSession& game, const std::string& name) {
        game.Tap(name);
        game.Seconds(1);
    }

    struct CoinOnTheRoad {
        engine::Weak<ScoreItem> item;
        int score;
    };

    // The first stage on a balance of coins, cut short with known bonuses; the coins lying on
    // it, to count those taken.
    static std::vector<CoinOnTheRoad> ShortenTheStage(GameSession& game, int coins) {
        OrvGameData::Instance()->Coin(coins);
        game.engine.LoadSceneNow("Level0");
        game.Frames(2);
        GameManager* race = GameManager::Instance();
        race->levelLength = kLength;
        race->levelReachBonuss = kBonuses;
        race->maxLevelStage = static_cast<int>(kBonuses.size());
        race->winnerAwardedCoins = kWinAward;
        std::vector<CoinOnTheRoad> lying;
        for (ScoreItem* item : game.engine.FindObjectsOfType<ScoreItem>())
            if (item->type == ScoreType::Coin) lying.push_back({item, item->Score});
        return lying;
    }

    // Gas held until the win screen is up and its alert tapped away.
    static void DriveToTheWin(GameSession& game) {
        game.input().InjectKey(engine::Key::Right, true);
        for (int i = 0; i < 80 && game.Stack().back() != "Win"; ++i) game.Seconds(0.25);
        game.input().InjectKey(engine::Key::Right, false);
        ASSERT_EQ(game.Stack().back(), "Win");
        game.Seconds(1);
        Tap(game, "WinAlert");
    }

    static int Taken(const std::vector<CoinOnTheRoad>& coins) {
        int taken = 0;
        for (const CoinOnTheRoad& c : coins)
            if (!c.item || c.item->Fade) taken += c.score;
        return taken;
    }
};

TEST_F(RunResultTest, TheWinListsWhatTheRunEarnedAndTheLinesAddUpToTheBalance) {
    GameSession game(dir.path().string(), "Home");
    const int price = content::GameCatalog::Get().Stage(1)->price;
    OrvGameData& data = *OrvGameData::Instance();
    const int before = price + 10;  // enough for the next stage
    const std::vector<CoinOnTheRoad> coins = ShortenTheStage(game, before);
    DriveToTheWin(game);

    const int road = Taken(coins);
    ASSERT_GT(road, 0) << "the gas alone picks up the first coins";
    const RunEarnings& earned = GameManager::Instance()->earnings;
    // The last target's bonus still counted up when the finish came: it is paid all the same.
    EXPECT_EQ(earned.Of(CoinSource::Targets), 600);
    EXPECT_EQ(earned.Of(CoinSource::Road), road);
    EXPECT_EQ(earned.Of(CoinSource::Win), kWinAward);
    EXPECT_EQ(data.Coin() - before, earned.Total()) << "what the list says is what was credited";
    EXPECT_EQ(Label(game, "txtEarnedTotal"), "+" + std::to_string(earned.Total()));
    const struct {
        const char* line;
        CoinSource source;
    } lines[] = {{"Earned-txt-earn-targets", CoinSource::Targets},
                 {"Earned-txt-earn-air", CoinSource::Air},
                 {"Earned-txt-earn-flips", CoinSource::Flips},
                 {"Earned-txt-earn-road", CoinSource::Road},
                 {"Earned-txt-earn-win", CoinSource::Win}};
    for (const auto& l : lines) {
        const int coinsOf = earned.Of(l.source);
        EXPECT_EQ(Shown(game, l.line), coinsOf > 0) << l.line << ": only what paid is listed";
        if (coinsOf > 0) {
            EXPECT_EQ(Label(game, std::string(l.line) + "/Amount"), "+" + std::to_string(coinsOf));
        }
    }
    EXPECT_EQ(Label(game, "txtTargets"), "3/3  +3");
    EXPECT_EQ(Label(game, "lblRunEnd"), "Finished  \xC2\xB7  New Record!");
    EXPECT_EQ(Label(game, "txtScore"), "Bonus +700") << "the finishing coins keep their row";

    // The way on: the next stage is affordable, so it is unlocked there, then raced.
    EXPECT_EQ(Label(game, "txtNextStage"), "Desert Dunes");
    EXPECT_EQ(Label(game, "txtNextPrice"), std::to_string(price));
    ASSERT_TRUE(Shown(game, "BtnUnlockNext"));
    EXPECT_FALSE(Shown(game, "BtnNextStage"));
    const int balance = data.Coin();
    Tap(game, "BtnUnlockNext");
    EXPECT_TRUE(data.isUnlockStage(1));
    EXPECT_EQ(data.Coin(), balance - price);
    EXPECT_FALSE(Shown(game, "BtnUnlockNext"));
    ASSERT_TRUE(Shown(game, "BtnNextStage"));
    EXPECT_FALSE(Shown(game, "Price")) << "an owned stage shows no price";
    const int games = data.GamePlayCounter();
    Tap(game, "BtnNextStage");
    game.Seconds(1);
    EXPECT_EQ(game.engine.activeSceneName(), "Level1");
    EXPECT_EQ(data.stageSelect(), 1);
    EXPECT_EQ(data.GamePlayCounter(), games + 1) << "one more game";
}

TEST_F(RunResultTest, ANextStageBeyondTheBalanceShowsItsPriceAndCannotBeBought) {
    GameSession game(dir.path().string(), "Home");
    OrvGameData& data = *OrvGameData::Instance();
    ShortenTheStage(game, 0);
    DriveToTheWin(game);
    EXPECT_TRUE(Shown(game, "lblShortOfCoins"));
    EXPECT_TRUE(Shown(game, "Price"));
    EXPECT_FALSE(Shown(game, "BtnUnlockNext"));
    EXPECT_FALSE(Shown(game, "BtnNextStage"));
    EXPECT_FALSE(data.isUnlockStage(1));
}

}  // namespace
}  // namespace desktop_test
