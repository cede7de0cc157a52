// The controls screen as a player uses it: press a cell, then the new key or button; what
// another action has is refused with a message; the bindings outlive the game.
#include <gtest/gtest.h>

#include "app/desktop/DesktopFixture.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace desktop_test {
namespace {

using engine::InputAction;
using engine::Key;
using engine::PadButton;

// Drives the controls screen inside a headless game: a test opens it over the Home scene, walks
// the focus to a cell, presses it, then injects the key or button that the waiting cell takes as
// its answer. Results are read from the captions, the live bindings and the stored preferences. A
// cell must be pressed first, since only a waiting cell takes the next key itself. The focus stays
// on the cell afterwards, so an empty path presses the same one again.
class ControlsScreenTest : public ::testing::Test {
  protected:
    void Open(GameSession& game) {
        StackManager::Instance()->SpawnUIScreen("Controls", true);
        game.Seconds(0.5);
    }
    // The caption of a cell, or of the message line.
    static std::string Shown(GameSession& game, const std::string& name) {
        // Cells keep their text in a child called Caption; the message line has none and falls
        // back to its own Text. A missing element or text gives a bracketed word, so a comparison
        // fails readably instead of dereferencing null.
        engine::GameObject* element = engine::UiModule::Of(game.engine)->FindElement(name);
        if (!element) return "(missing)";
        engine::GameObject* caption = element->Find("Caption");
        auto* text = (caption ? caption : element)->GetComponent<engine::Text>();
        return text ? text->text : "(no text)";
    }
    // Moves the focus to a cell with the arrows, presses it with A and waits for its bounce.
    static void PressCell(GameSession& game, const std::vector<Key>& path) {
        // The path starts from the current focus. On a fresh screen that is the first gas key, so
        // Down, Down, Right ends on the second nitro key.
        for (Key k : path) game.Key(k);
        game.Pad(PadButton::A);
        game.Seconds(0.3);
    }

    testing_support::TempDir dir;
};

TEST_F(ControlsScreenTest, ARebindingIsStoredAndSurvivesARestart) {
    {
        GameSession game(dir.path().string(), "Home");
        Open(game);
        EXPECT_EQ(Shown(game, "BtnNitroKey2"), "W");
        PressCell(game, {Key::Down, Key::Down, Key::Right});  // nitro, second key
        EXPECT_EQ(Shown(game, "BtnNitroKey2"), "?");
        EXPECT_NE(Shown(game, "lblControlsMessage"), "") << "it asks for the key";
        game.Key(Key::N);
        EXPECT_EQ(Shown(game, "BtnNitroKey2"), "N");
        EXPECT_EQ(Shown(game, "lblControlsMessage"), "");
        // The action's whole key list is stored: N replaces W and the first key, up, stays.
        EXPECT_EQ(platform::Prefs().GetString("bind-nitro-keys"), "up n");
        EXPECT_EQ(game.Stack().back(), "Controls") << "the screen stays open";
    }
    // The first game is gone by now, so N can reach this one only through the stored settings.
    GameSession again(dir.path().string(), "Level0");
    EXPECT_EQ(again.input().bindings().ActionOf(Key::N), InputAction::Nitro);
    // Held down, not let go as Key() does, so the action is still on after one frame.
    again.input().InjectKey(Key::N, true);
    again.Frames(1);
    EXPECT_TRUE(again.input().GetAction(InputAction::Nitro));
}

TEST_F(ControlsScreenTest, ATakenOrKeptKeyIsRefusedWithAMessageAndEscapeGivesUp) {
    GameSession game(dir.path().string(), "Home");
    Open(game);
    PressCell(game, {Key::Down, Key::Down});  // nitro, first key
    game.Key(Key::D);
    EXPECT_EQ(Shown(game, "lblControlsMessage"), "D is already used for GAS");
    EXPECT_EQ(Shown(game, "BtnNitroKey1"), "UP") << "nothing changed";
    EXPECT_EQ(game.input().bindings().Of(InputAction::Nitro),
              engine::InputBindings::Default(InputAction::Nitro));

    // The refusal put UP back in place of the question mark, so the cell must be pressed again
    // before F11 counts as an answer.
    PressCell(game, {});
    game.Key(Key::F11);
    EXPECT_EQ(Shown(game, "lblControlsMessage"), "F11 is kept for the game");

    PressCell(game, {Key::Right, Key::Right});  // nitro, controller
    game.Pad(PadButton::RightTrigger);
    EXPECT_EQ(Shown(game, "lblControlsMessage"), "RT is already used for GAS");

    PressCell(game, {});
    game.Key(Key::Escape);
    EXPECT_EQ(Shown(game, "BtnNitroPad"), "A") << "Escape gave up waiting";
    EXPECT_EQ(game.Stack().back(), "Controls") << "and did not close the screen";
    EXPECT_FALSE(platform::Prefs().HasKey("bind-nitro-pad")) << "nothing was stored";
}

TEST_F(ControlsScreenTest, AButtonGoesToTheControllerCellAndResetBringsBackTheDefaults) {
    GameSession game(dir.path().string(), "Home");
    Open(game);
    PressCell(game, {Key::Down, Key::Down, Key::Down});  // push, first key
    game.Pad(PadButton::Y);
    EXPECT_EQ(Shown(game, "BtnPushPad"), "Y");
    EXPECT_EQ(Shown(game, "BtnPushKey1"), "SPACE");
    PressCell(game, {});
    game.Key(Key::Backspace);
    EXPECT_EQ(Shown(game, "BtnPushKey1"), "-") << "Backspace empties a key cell";

    game.Key(Key::Down);
    game.Key(Key::Down);
    EXPECT_EQ(game.Focused(), "BtnResetControls");
    game.Key(Key::Return);
    game.Seconds(0.3);
    EXPECT_EQ(Shown(game, "BtnPushPad"), "X");
    EXPECT_EQ(Shown(game, "BtnPushKey1"), "SPACE");
    // Reset leaves no stored entry, not even a copy of the default.
    EXPECT_FALSE(platform::Prefs().HasKey("bind-push-pad"));
    game.Key(Key::Escape);
    game.Seconds(0.5);
    EXPECT_EQ(game.Stack().back(), "HomeScreen") << "the back key closes the screen";
}

}  // namespace
}  // namespace desktop_test
