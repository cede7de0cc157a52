// The ad banner as the game shows it, through the real ad adapter over the simulated SDK and
// its strip drawn by the game: while the strip is on the screen nothing the player taps sits
// under it, on the garage (also once the settings have hidden it and shown it again), the race
// display, the pause screen and the end screens, at 16:9, 4:3, 21:9 and 800x600.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/DesktopFixture.h"
#include "engine/ui/PointerGestures.h"
#include "race/GameManager.h"
#include "support/ScreenBox.h"
#include "support/TempDir.h"

namespace desktop_test {
namespace {

using Box = testing_support::ScreenBox;

Box ScreenBox(const engine::GameObject* object) {
    return Box::Of(object);
}

class BannerRoomTest : public ::testing::TestWithParam<engine::Vec2> {
  protected:
    testing_support::TempDir dir;

    static engine::GameObject* Element(GameSession& game, const std::string& name) {
        return engine::UiModule::Of(game.engine)->FindElement(name);
    }
    /// The banner strip the simulated SDK has on the screen, or null.
    static engine::GameObject* Strip(GameSession& game) { return Element(game, "SimAdBanner"); }

    /// Every element named is on the screen and clear of the banner strip, which is up.
    void ExpectClearOfTheBanner(GameSession& game, const std::vector<std::string>& names) {
        engine::GameObject* strip = Strip(game);
        ASSERT_NE(strip, nullptr) << "no banner on the screen";
        const Box banner = ScreenBox(strip);
        EXPECT_GT(banner.bottom - banner.top, 80) << "90 density-independent pixels at 160 dpi";
        for (const std::string& name : names) {
            engine::GameObject* e = Element(game, name);
            ASSERT_NE(e, nullptr) << name;
            const Box b = ScreenBox(e);
            EXPECT_FALSE(b.Overlaps(banner))
                << name << " bottom " << b.bottom << ", banner top " << banner.top;
            EXPECT_GE(b.top, -0.5f) << name;
            EXPECT_GE(b.left, -0.5f) << name;
            EXPECT_LE(b.right, GetParam().x + 0.5f) << name;
        }
    }
    void Tap(GameSession& game, const std::string& name) {
        engine::GameObject* e = Element(game, name);
        ASSERT_NE(e, nullptr) << name;
        const Box b = ScreenBox(e);
        ASSERT_TRUE(game.engine.GetModule<engine::PointerGestures>()->Tap(
            {(b.left + b.right) / 2, (b.top + b.bottom) / 2}));
        game.Seconds(0.5);
    }
};

TEST_P(BannerRoomTest, StartStaysClearOfTheBannerAfterTheSettingsAndItsLowerEdgeStartsTheRace) {
    GameSession game(dir.path().string(), "Home", GetParam(), false);
    game.Seconds(3);  // the SDK configured, the banner loaded and shown
    const std::vector<std::string> garage = {"CoinPanel",     "BtnSettings", "TabCars",
                                             "PanelFrame",    "Turntable",   "BtnFacebook",
                                             "SelectionInfo", "BtnStart"};
    ExpectClearOfTheBanner(game, garage);
    Tap(game, "BtnSettings");
    EXPECT_EQ(game.Stack().back(), "Settings");
    EXPECT_EQ(Strip(game), nullptr) << "the settings hide the banner";
    Tap(game, "BtnCloseSettings");
    game.Seconds(1);
    ExpectClearOfTheBanner(game, garage);
    // A finger on START's lowest row of pixels starts the race.
    const Box start = ScreenBox(Element(game, "BtnStart"));
    ASSERT_TRUE(game.engine.GetModule<engine::PointerGestures>()->Tap(
        {(start.left + start.right) / 2, start.bottom - 3}));
    game.Seconds(1.5);
    EXPECT_EQ(game.engine.activeSceneName(), "Level0");
}

TEST_P(BannerRoomTest, TheRaceDisplayThePauseAndTheEndScreensGiveTheBannerItsRoom) {
    GameSession game(dir.path().string(), "Level0", GetParam(), false);
    game.Seconds(3);  // the banner loaded; nothing wants it during the race
    ASSERT_EQ(Strip(game), nullptr);
    const std::vector<std::string> display = {"BtnBrake", "BtnGas", "btNitro", "rpmMonitor",
                                              "boostMonitor"};
    const float gasDown = ScreenBox(Element(game, "BtnGas")).bottom;
    game.Key(engine::Key::Escape);
    game.Seconds(0.5);
    ASSERT_EQ(game.Stack().back(), "Paused");
    ExpectClearOfTheBanner(game, {"BtnResume", "BtnRestart", "BtnHome"});
    ExpectClearOfTheBanner(game, display);
    Tap(game, "BtnResume");
    EXPECT_EQ(Strip(game), nullptr);
    EXPECT_EQ(ScreenBox(Element(game, "BtnGas")).bottom, gasDown) << "the room goes with it";

    GameManager::Instance()->TotalFuel = 0.5f;  // a few ticks from dry: the run is lost
    game.Seconds(5);
    ASSERT_EQ(game.Stack().back(), "GameOver");
    game.Seconds(4.5);  // the paced interstitial came and closed by itself
    ExpectClearOfTheBanner(game, {"BtnReplay", "BtnWatchReplay", "BtnHome", "BtnClose"});
    ExpectClearOfTheBanner(game, display);
}

TEST_P(BannerRoomTest, TheWinScreenGivesTheBannerItsRoom) {
    GameSession game(dir.path().string(), "Level0", GetParam(), false);
    game.Seconds(1);
    GameManager::Instance()->levelLength = 30;
    game.input().InjectKey(engine::Key::Right, true);
    for (int i = 0; i < 40 && game.Stack().back() != "Win"; ++i) game.Seconds(0.5);
    game.input().InjectKey(engine::Key::Right, false);
    ASSERT_EQ(game.Stack().back(), "Win");
    game.Seconds(5);  // the paced interstitial came and closed by itself
    Tap(game, "WinAlert");
    game.Seconds(1);
    ExpectClearOfTheBanner(game, {"BtnReplay", "BtnWatchReplay", "BtnHome", "BtnGas", "BtnBrake"});
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, BannerRoomTest,
                         ::testing::Values(engine::Vec2{1280, 720}, engine::Vec2{800, 600},
                                           engine::Vec2{1024, 768}, engine::Vec2{1680, 720}));

}  // namespace
}  // namespace desktop_test
