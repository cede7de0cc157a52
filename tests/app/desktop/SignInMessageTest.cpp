// A sign-in that does not go through says so, through the real account services over the
// simulated Facebook and Sign in with Apple: the player who cancelled, was refused, or was
// turned away by Apple gets a message naming it, and the login buttons stay.
#include <gtest/gtest.h>

#include <string>

#include "app/desktop/DesktopFixture.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace desktop_test {
namespace {

TEST(SignInMessageTest, ACancelledOrRefusedSignInSaysSo) {
    struct Case {
        const char* sim;     // sim.json
        const char* button;  // the login pressed
        const char* said;    // the message, its line breaks as blanks
    };
    const Case cases[] = {
        {R"({"facebook": {"login": "cancel"}})", "BtnFacebook", "Facebook login cancelled."},
        {R"({"facebook": {"login": "error"}})", "BtnFacebook",
         "Facebook login failed. Please try again."},
        {R"({"apple": {"login": "error"}})", "BtnApple",
         "Sign in with Apple did not go through. Please try again."},
    };
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        testing_support::WriteText(dir / "sim.json", c.sim);
        GameSession game(dir.path().string(), "Home", {1280, 720}, false);
        game.Seconds(2);  // Facebook initialised
        game.log.Clear();
        game.Tap(c.button);
        game.Seconds(2);
        EXPECT_EQ(game.log.Count(std::string("Device: dialog ") + c.said), 1) << c.sim;
        EXPECT_NE(game.Element("BtnDialogOk"), nullptr) << c.sim << ": the message is on screen";
        EXPECT_NE(game.Element(c.button), nullptr) << c.sim << ": the button stays";
        EXPECT_EQ(game.Element("AccountBadge"), nullptr) << c.sim;
    }
}

}  // namespace
}  // namespace desktop_test
