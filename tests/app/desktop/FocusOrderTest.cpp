// Every screen a controller or the keyboard reaches: the control it opens on and where each
// direction goes from there, as the player sees it in the real scenes.
#include <gtest/gtest.h>

#include <functional>

#include "app/desktop/DesktopFixture.h"
#include "engine/ui/RectTransform.h"
#include "online/FacebookLoginDialog.h"
#include "screens/dialogs/MessageDialog.h"
#include "support/TempDir.h"

namespace desktop_test {
namespace {

using engine::Key;
using engine::PadButton;

// Checks keyboard and controller focus by playing the real scenes headlessly and comparing the
// focused control's name after each press. A table of screens and steps covers plain movement; the
// separate tests cover what a table cannot, such as scrolling, focus handed back when a popup
// closes, and the ring round the focused control. Popups take time to open and close, so the tests
// let frames pass before they read the focus. The key and button helpers run three frames of their
// own, enough for a plain move.
struct Step {
    Key key;
    const char* focused;  // after the key
};

// One row of the table. The scene is loaded first, then open brings up the screen, whose name must
// end up on top of the stack. The steps form one continuous walk: each starts where the one before
// ended, the first from the control named in first.
struct Screen {
    const char* name;
    const char* scene;
    std::function<void(GameSession&)> open;
    const char* first;
    std::vector<Step> steps;
};

// Puts a screen up directly, without the button that leads to it in play. The wait is 30 frames at
// 60 a second; Win needs longer before it takes the focus.
void Spawn(GameSession& game, const char* screen) {
    StackManager::Instance()->SpawnUIScreen(screen, true);
    game.Seconds(0.5);  // the popup has opened
}

TEST(FocusOrderTest, EachScreenOpensOnItsMainActionAndMovesInReadingOrder) {
    // A control named twice in a row marks an edge or a direction with nothing in it: Down on
    // BtnSupport stays there. The walk on Controls also shows that the column is not kept through
    // the reset button: Down from BtnPauseKey2 reaches BtnResetControls, but Up from there goes to
    // BtnPauseKey1.
    const Screen screens[] = {
        {"HomeScreen",
         "Home",
         [](GameSession&) {},
         "BtnStart",
         {{Key::Up, "CarItem0"},  // into the carousel: its centred card
          {Key::Right, "CarItem1"},
          {Key::Left, "CarItem0"},
          {Key::Left, "CarItem0"},  // the first card
          {Key::Up, "TabStages"},
          {Key::Left, "TabStages"},  // the tab shown takes no press
          {Key::Right, "TabTune"},
          {Key::Down, "CarItem0"},
          {Key::Down, "BtnStart"}}},
        {"Settings",
         "Home",
         [](GameSession& g) { Spawn(g, "Settings"); },
         "BtnMusic",
         {{Key::Right, "BtnSound"},
          {Key::Right, "BtnGhost"},
          {Key::Left, "BtnSound"},
          {Key::Down, "BtnRate"},
          {Key::Down, "BtnLanguage"},
          {Key::Down, "BtnControls"},
          {Key::Down, "BtnSupport"},
          {Key::Down, "BtnSupport"},
          {Key::Up, "BtnControls"}}},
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
         {{Key::Right, "BtnWatchReplay"},
          {Key::Right, "BtnHome"},
          {Key::Left, "BtnWatchReplay"},
          {Key::Left, "BtnReplay"},
          {Key::Up, "BtnClose"}}},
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
        // A new folder and game for each row, so no setting, open screen or focus carries over
        // from the row before.
        testing_support::TempDir dir;
        GameSession game(dir.path().string(), s.scene);
        s.open(game);
        // A screen that did not open ends the whole test here, as its steps would then be pressed
        // on some other screen. A wrong focus is only noted and the walk goes on, so one wrong
        // move can make later steps fail too.
        ASSERT_EQ(game.Stack().back(), s.name);
        EXPECT_EQ(game.Focused(), s.first);
        for (const Step& step : s.steps) {
            game.Key(step.key);
            EXPECT_EQ(game.Focused(), step.focused) << "after " << engine::KeyName(step.key);
        }
    }
}

TEST(FocusOrderTest, TheLanguageListStartsOnTheLanguageInUseAndScrollsToTheFocus) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Home");
    Spawn(game, "SelectLanguage");
    EXPECT_EQ(game.Focused(), "btn-English");
    for (int row = 0; row < 6; ++row) game.Key(Key::Down);
    game.Seconds(0.3);
    // The last letter sits in a literal of its own because e is also a hex digit: written straight
    // after \xA7 it would be read as part of that escape.
    EXPECT_EQ(game.Focused(),
              "btn-T\xC3\xBCrk\xC3\xA7"
              "e")
        << "the last row, out of view at first";
    auto* ui = engine::UiModule::Of(game.engine);
    const auto* list = ui->FindElement("LanguageScroll")->GetComponent<engine::RectTransform>();
    const auto* item = game.navigator().focused()->GetComponent<engine::RectTransform>();
    // Corner 1 lies on the upper edge and corner 0 on the lower one, with y growing downwards.
    // Half a unit of slack absorbs rounding: with a view ending at 600, a row ending at 600.4
    // passes and one ending at 601 fails.
    const auto view = list->GetScreenCorners(), shown = item->GetScreenCorners();
    EXPECT_GE(shown[1].y + 0.5f, view[1].y) << "the list scrolled the row into its view";
    EXPECT_LE(shown[0].y - 0.5f, view[0].y);
    EXPECT_TRUE(game.navigator().ringShown());
}

TEST(FocusOrderTest, TheSettingsControlsEntryOpensTheControlsScreen) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Home");
    Spawn(game, "Settings");
    // From BtnMusic the three presses pass BtnRate and BtnLanguage and end on BtnControls.
    for (int i = 0; i < 3; ++i) game.Key(Key::Down);
    ASSERT_EQ(game.Focused(), "BtnControls");
    game.Pad(PadButton::A);
    game.Seconds(0.5);
    EXPECT_EQ(game.Stack().back(), "Controls");
    EXPECT_EQ(game.Focused(), "BtnGasKey1");
    game.Pad(PadButton::B);
    game.Seconds(0.5);
    EXPECT_EQ(game.Stack().back(), "Settings");
    EXPECT_EQ(game.Focused(), "BtnControls") << "the settings get back the entry that opened it";
}

TEST(FocusOrderTest, ALockedCardPressedOffersItsPurchaseAndADialogItsButton) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Home");
    game.Key(Key::Up);
    game.Key(Key::Right);
    ASSERT_EQ(game.Focused(), "CarItem1");
    game.Pad(PadButton::A);  // a locked car
    game.Seconds(0.5);
    ASSERT_EQ(game.Stack().back(), "PurchaseConfirm");
    // No coins and no video ready: BUY is greyed and takes no focus; the close button does.
    EXPECT_EQ(game.Focused(), "BtnClosePurchase");
    game.Pad(PadButton::B);
    game.Seconds(0.5);
    EXPECT_EQ(game.Stack().back(), "HomeScreen");
    EXPECT_EQ(game.Focused(), "CarItem1") << "back on the card that was pressed";

    // The dialog opens while CarItem1 has the focus, so the last check shows that closing it
    // returns there and not to BtnStart, where the home screen opens.
    MessageDialog::Present("No internet", "OK");
    game.Frames(2);
    EXPECT_EQ(game.Focused(), "BtnDialogOk");
    game.Key(Key::Return);
    game.Frames(2);
    EXPECT_EQ(game.Focused(), "CarItem1");
}

TEST(FocusOrderTest, TheWinScreenTakesATapFirstThenOffersReplay) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Level0");
    Spawn(game, "Win");
    EXPECT_EQ(game.Focused(), "(none)") << "the note is on its way in and takes nothing yet";
    game.Seconds(0.5);
    // The note covers the screen and is itself the control to press; the buttons get the focus
    // only after that press.
    EXPECT_EQ(game.Focused(), "WinAlert");
    EXPECT_FALSE(game.navigator().ringShown()) << "no ring round the whole screen";
    game.Pad(PadButton::A);
    game.Seconds(0.6);
    EXPECT_EQ(game.Focused(), "BtnReplay");
    EXPECT_TRUE(game.navigator().ringShown());
    game.Key(Key::Right);
    EXPECT_EQ(game.Focused(), "BtnWatchReplay");
    game.Key(Key::Right);
    EXPECT_EQ(game.Focused(), "BtnHome");
}

TEST(FocusOrderTest, TheRatingPopupsFormsGiveTheFocusBackToTheStarThatOpenedThem) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Home");
    StackManager::Instance()->SpwanRateSystem();
    game.Seconds(0.5);
    EXPECT_EQ(game.Focused(), "Star3");
    // Moving off Star3, where the popup opens, lets the last check tell a focus that was given
    // back from one that was merely reset.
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
    // Starts empty, so a dialog that never calls back matches neither answer.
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
    // No arrow is needed first: the home screen opens with BtnStart focused.
    game.Pad(PadButton::A);
    game.Seconds(1.5);
    EXPECT_TRUE(game.log.Contains("LogScreen: BT-START")) << "the start button's own path ran";
    EXPECT_EQ(game.engine.activeSceneName(), "Level0");
    game.Seconds(1);
    game.Pad(PadButton::B);
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"GameManager", "Paused"}));
    EXPECT_EQ(game.engine.time().timeScale, 0);
    // The wait counts frames, not game time, so it passes even with the time scale at 0 and gives
    // the pause screen time to open.
    game.Seconds(0.5);
    game.Pad(PadButton::A);  // RESUME is focused
    game.Seconds(0.5);
    // The race's own GameManager entry stays at the bottom of the stack; resuming takes off only
    // Paused and sets the clock going again.
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"GameManager"}));
    EXPECT_EQ(game.engine.time().timeScale, 1);
}

}  // namespace
}  // namespace desktop_test
