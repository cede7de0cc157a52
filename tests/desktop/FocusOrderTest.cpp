// Every screen a controller or the keyboard reaches: the control it opens on and where each
// direction goes from there, as the player sees it in the real scenes.
#include <gtest/gtest.h>

#include <functional>

#include "desktop/DesktopFixture.h"
#include "online/FacebookLoginDialog.h"
#include "support/TempDir.h"

namespace desktop_test {
namespace {

using engine::Key;
using engine::PadButton;

// Drives real scenes by key and pad and compares the name of the focused control after each input.
// The first test is a table: each row opens a screen in a new session, checks the control it
// starts on, then walks its steps, each going on from where the last one ended. The other tests
// follow focus through changes a table cannot show, such as a form or dialog closing, or a race
// being paused and resumed. Simulated time has to pass between inputs wherever a popup opens or
// closes.
struct Step {
    Key key;
    const char* focused;  // after the key
};

// One row of the table. The open function must also let enough time pass for the screen to settle,
// since focus is read right after it; HomeScreen needs nothing because the scene itself brings it
// up.
struct Screen {
    const char* name;
    const char* scene;
    std::function<void(GameSession&)> open;
    const char* first;
    std::vector<Step> steps;
};

void Spawn(GameSession& game, const char* screen) {
    StackManager::Instance()->SpawnUIScreen(screen, true);
    game.Seconds(0.5);  // the popup has opened
}

TEST(FocusOrderTest, EachScreenOpensOnItsMainActionAndMovesInReadingOrder) {
    // A control named twice in a row means the focus stays put at an edge instead of wrapping: on
    // Quit-Confirm-Game a second Right remains on BtnQuit. In Controls, Down keeps to the Key2
    // column from BtnBrakeKey2 to BtnPauseKey2, but Up from BtnResetControls lands on
    // BtnPauseKey1, so the column is not remembered across that button.
    const Screen screens[] = {
        {"HomeScreen",
         "Home",
         [](GameSession&) {},
         "BtnStart",
         {{Key::Down, "BtnStart"}, {Key::Right, "BtnStart"}}},
        {"Quit-Confirm-Game",
         "Home",
         [](GameSession& g) { g.Key(Key::Escape), g.Seconds(0.5); },
         "BtnStay",
         {{Key::Right, "BtnQuit"}, {Key::Right, "BtnQuit"}, {Key::Left, "BtnStay"}}},
        {"Paused",
         "Level0",
         [](GameSession& g) { g.Pad(PadButton::B), g.Seconds(0.5); },
         "BtnResume",
         {{Key::Down, "BtnRestart"},
          {Key::Down, "BtnHome"},
          {Key::Down, "BtnHome"},
          {Key::Up, "BtnRestart"},
          {Key::Left, "BtnRestart"}}},
        {"GameOver",
         "Level0",
         [](GameSession& g) { Spawn(g, "GameOver"); },
         "BtnReplay",
         {{Key::Right, "BtnHome"}, {Key::Left, "BtnReplay"}, {Key::Up, "BtnClose"}}},
        {"Controls",
         "Home",
         [](GameSession& g) { Spawn(g, "Controls"); },
         "BtnGasKey1",
         {{Key::Right, "BtnGasKey2"},
          {Key::Right, "BtnGasPad"},
          {Key::Down, "BtnBrakePad"},
          {Key::Left, "BtnBrakeKey2"},
          {Key::Down, "BtnNitroKey2"},
          {Key::Down, "BtnPushKey2"},
          {Key::Down, "BtnPauseKey2"},
          {Key::Down, "BtnResetControls"},
          {Key::Up, "BtnPauseKey1"},
          {Key::Up, "BtnPushKey1"}}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // A new folder and session per row, so no stored data or open popup carries over from the
        // row before.
        testing_support::TempDir dir;
        GameSession game(dir.path().string(), s.scene);
        s.open(game);
        // With the wrong screen on top the steps would mean nothing, so this ends the whole test,
        // later rows included.
        ASSERT_EQ(game.Stack().back(), s.name);
        EXPECT_EQ(game.Focused(), s.first);
        for (const Step& step : s.steps) {
            game.Key(step.key);
            // A miss does not stop the walk, and the steps after it then start from another
            // control, so the first failure is the one to read.
            EXPECT_EQ(game.Focused(), step.focused) << "after " << engine::KeyName(step.key);
        }
    }
}

TEST(FocusOrderTest, TheWinScreenTakesATapFirstThenOffersReplay) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Level0");
    Spawn(game, "Win");
    // Spawn has already let half a second pass, so the note takes longer to arrive than an
    // ordinary popup.
    EXPECT_EQ(game.Focused(), "(none)") << "the note is on its way in and takes nothing yet";
    game.Seconds(0.5);
    EXPECT_EQ(game.Focused(), "WinAlert");
    EXPECT_FALSE(game.navigator().ringShown()) << "no ring round the whole screen";
    game.Pad(PadButton::A);
    game.Seconds(0.6);
    EXPECT_EQ(game.Focused(), "BtnReplay");
    EXPECT_TRUE(game.navigator().ringShown());
    game.Key(Key::Right);
    EXPECT_EQ(game.Focused(), "BtnHome");
}

TEST(FocusOrderTest, TheRatingPopupsFormsGiveTheFocusBackToTheStarThatOpenedThem) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Home");
    StackManager::Instance()->SpwanRateSystem();
    game.Seconds(0.5);
    EXPECT_EQ(game.Focused(), "Star3");
    // Moves from Star3 to Star4, so the last check can tell a returned focus from a reset to the
    // opening star.
    game.Key(Key::Right);
    game.Key(Key::Return);  // four stars: the feedback form
    game.Seconds(0.5);
    EXPECT_EQ(game.Focused(), "InputRateFeedback");
    game.Key(Key::Down);
    EXPECT_EQ(game.Focused(), "BtnCloseFeedback");
    game.Key(Key::Return);
    game.Seconds(0.5);
    EXPECT_EQ(game.Focused(), "Star4");
}

TEST(FocusOrderTest, TheFacebookLoginDialogOverTheGameTakesTheFocusAndGivesItBack) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Home");
    // Starts empty, so "cancel" below proves that the callback ran, and with proceed false.
    std::string answer;
    FacebookLoginDialog::Open(game.engine, "Ann",
                              [&](bool proceed) { answer = proceed ? "continue" : "cancel"; });
    game.Frames(1);
    EXPECT_EQ(game.Focused(), "BtnFacebookContinue");
    game.Key(Key::Down);
    EXPECT_EQ(game.Focused(), "BtnFacebookCancel");
    game.Pad(PadButton::A);
    EXPECT_EQ(answer, "cancel");
    game.Frames(1);
    EXPECT_EQ(game.Focused(), "BtnStart");
}

TEST(FocusOrderTest, AOnTheFocusedStartStartsARaceAndBInTheRacePauses) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Home");
    game.Pad(PadButton::A);
    game.Seconds(1.5);
    EXPECT_TRUE(game.log.Contains("LogScreen: BT-START")) << "the start button's own path ran";
    EXPECT_EQ(game.engine.activeSceneName(), "Level0");
    game.Seconds(1);
    game.Pad(PadButton::B);
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"GameManager", "Paused"}));
    // The race clock stands still from here, yet the popup must still open and answer the pad
    // within the steps that follow.
    EXPECT_EQ(game.engine.time().timeScale, 0);
    game.Seconds(0.5);
    game.Pad(PadButton::A);  // RESUME is focused
    game.Seconds(0.5);
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"GameManager"}));
    EXPECT_EQ(game.engine.time().timeScale, 1);
}

}  // namespace
}  // namespace desktop_test
