// The whole game with a controller alone, and with the keyboard alone: from the home screen
// into a race, driven to a win (on a stage cut short to 30 m), past the win screen and home.
#include <gtest/gtest.h>

#include "app/desktop/DesktopFixture.h"
#include "race/GameManager.h"
#include "support/TempDir.h"

namespace desktop_test {
namespace {

using engine::Key;
using engine::PadButton;

struct Hands {
    const char* name;
    std::function<void(GameSession&)> press;      // presses the focused control
    std::function<void(GameSession&)> right;      // moves the focus right
    std::function<void(GameSession&, bool)> gas;  // holds or lets go of the gas
};

TEST(PlayThroughTest, FromHomeToAWonRaceAndBackWithOneKindOfInputAlone) {
    const Hands hands[] = {
        {"controller", [](GameSession& g) { g.Pad(PadButton::A); },
         [](GameSession& g) { g.Pad(PadButton::DpadRight); },
         [](GameSession& g, bool down) {
             g.input().InjectPadButton(PadButton::RightTrigger, down);
         }},
        {"keyboard", [](GameSession& g) { g.Key(Key::Return); },
         [](GameSession& g) { g.Key(Key::Right); },
         [](GameSession& g, bool down) { g.input().InjectKey(Key::Right, down); }},
    };
    for (const Hands& h : hands) {
        SCOPED_TRACE(h.name);
        testing_support::TempDir dir;
        GameSession game(dir.path().string(), "Home");
        h.press(game);  // START
        game.Seconds(1.5);
        ASSERT_EQ(game.engine.activeSceneName(), "Level0");
        game.Seconds(1);
        GameManager::Instance()->levelLength = 30;
        h.gas(game, true);
        for (int i = 0; i < 40 && game.Stack().back() != "Win"; ++i) game.Seconds(0.5);
        h.gas(game, false);
        ASSERT_EQ(game.Stack().back(), "Win");
        game.Seconds(1.5);
        // With a network the paced interstitial comes up 1 s after the win; the same hands
        // close it.
        if (game.Focused() == "BtnCloseAd") {
            h.press(game);
            game.Seconds(0.5);
        }
        EXPECT_EQ(game.Focused(), "WinAlert");
        h.press(game);  // the win note
        game.Seconds(1);
        EXPECT_EQ(game.Focused(), "BtnReplay");
        h.right(game);
        EXPECT_EQ(game.Focused(), "BtnWatchReplay");
        h.press(game);  // watch the run, and leave it by its close button
        game.Seconds(1);
        EXPECT_EQ(game.Stack().back(), "WatchReplay");
        EXPECT_EQ(game.Focused(), "BtnCloseReplay");
        h.press(game);
        game.Seconds(1);
        EXPECT_EQ(game.Stack().back(), "Win");
        EXPECT_EQ(game.Focused(), "WinAlert");
        h.press(game);
        game.Seconds(1);
        EXPECT_EQ(game.Focused(), "BtnReplay");
        h.right(game);
        h.right(game);
        EXPECT_EQ(game.Focused(), "BtnHome");
        h.press(game);
        game.Seconds(2);
        EXPECT_EQ(game.engine.activeSceneName(), "Home");
        EXPECT_EQ(game.Focused(), "BtnStart");
        EXPECT_GE(platform::Prefs().GetInt("ORV_COIN"), 30000) << "the win paid";
    }
}

}  // namespace
}  // namespace desktop_test
