// The window as the game sees it: any size and shape keeps every screen on it, the sound is
// silent while the window is hidden, a window going to the background pauses a race and
// coming back resumes nothing; the window's place is a stored setting of its own.
#include <gtest/gtest.h>

#include "app/WindowPlacement.h"
#include "app/desktop/DesktopFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"

namespace desktop_test {
namespace {

// True when the element lies wholly on a screen of that size.
bool OnScreen(GameSession& game, const std::string& name, engine::Vec2 screen) {
    // An element that cannot be found counts as off the screen, so a control that never opened
    // fails the check too.
    engine::GameObject* element = engine::UiModule::Of(game.engine)->FindElement(name);
    if (!element) return false;
    // One corner outside is enough to fail. Half a unit is allowed for rounding on each side: on a
    // screen 1280 wide, a corner at x = 1280.4 passes and one at 1280.6 does not.
    for (engine::Vec2 c : element->GetComponent<engine::RectTransform>()->GetScreenCorners())
        if (c.x < -0.5f || c.y < -0.5f || c.x > screen.x + 0.5f || c.y > screen.y + 0.5f)
            return false;
    return true;
}

TEST(WindowTest, EveryScreenStaysLaidOutOnAnyWindowShape) {
    // Widescreen, portrait, ultra-wide, 4:3 and small widescreen. Each size gets its own session
    // and directory, so no layout carries over from the one before.
    const engine::Vec2 sizes[] = {{1280, 720}, {800, 1200}, {2560, 1080}, {1024, 768}, {640, 360}};
    for (engine::Vec2 size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        testing_support::TempDir dir;
        GameSession game(dir.path().string(), "Level0");
        // A refused resize ends the test here, as the checks below would measure the old window.
        ASSERT_TRUE(game.runner.hooks().window("resize", static_cast<int>(size.x),
                                               static_cast<int>(size.y)));
        game.Frames(2);
        // OnScreen compares corners with the requested size, so the real output must have that
        // size for its answers to mean anything.
        EXPECT_EQ(engine::Renderer::Of(game.engine)->backend().OutputSize(), size);
        for (const char* hud : {"BtnPause", "BtnGas", "BtnBrake", "btNitro"})
            EXPECT_TRUE(OnScreen(game, hud, size)) << hud;
        // The pause screen must be open before its three buttons can be found and measured.
        game.Pad(engine::PadButton::Start);
        game.Seconds(0.5);
        for (const char* control : {"BtnResume", "BtnRestart", "BtnHome"})
            EXPECT_TRUE(OnScreen(game, control, size)) << control;
    }
}

TEST(WindowTest, TheSoundIsSilentWhileTheWindowIsHidden) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Home");
    auto* mixer = engine::AudioMixer::Of(game.engine);
    ASSERT_TRUE(game.runner.hooks().window("minimize", 0, 0));
    game.Frames(2);
    EXPECT_TRUE(mixer->muted());
    // The array has no initial values, so a muted mixer must still write zeros into it and not
    // just leave it alone.
    float samples[64];
    mixer->Render(samples, 64);
    for (float s : samples) EXPECT_EQ(s, 0.0f);
    game.runner.hooks().window("restore", 0, 0);
    game.Frames(2);
    EXPECT_FALSE(mixer->muted());
}

TEST(WindowTest, LosingTheFocusPausesTheRaceAndRegainingItResumesNothing) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Level0");
    game.Seconds(1);
    // The window event alone, with no key or button, must put Paused on top of the race and stop
    // its clock.
    game.runner.hooks().window("focus-lost", 0, 0);
    game.Frames(2);
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"GameManager", "Paused"}));
    EXPECT_EQ(game.engine.time().timeScale, 0);
    game.runner.hooks().window("focus-gained", 0, 0);
    // Two seconds, not two frames, so that a resume arriving late would show as well.
    game.Seconds(2);
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"GameManager", "Paused"}));
    EXPECT_EQ(game.engine.time().timeScale, 0);
    // The race is already paused here, so this second event must leave both the stack and the
    // focused button as they were.
    game.runner.hooks().window("minimize", 0, 0);
    game.Frames(2);
    EXPECT_EQ(game.Stack().size(), 2u) << "a second loss opens no second pause";
    EXPECT_EQ(game.Focused(), "BtnResume");
}

TEST(WindowPlacementTest, StoredPlacesAreReadBackOrRefused) {
    // The form is x, y, width, height and mode. A negative x is accepted, while a width of 100, a
    // missing or unknown mode, a trailing word and letters for numbers are refused.
    const std::pair<const char*, bool> cases[] = {
        {"120 80 1280 720 windowed", true},
        {"-1800 40 900 600 fullscreen", true},
        {"120 80 1280 720", false},
        {"120 80 1280 720 maximised", false},
        {"120 80 100 720 windowed", false},
        {"120 80 1280 720 windowed x", false},
        {"", false},
        {"a b c d windowed", false},
    };
    for (const auto& [text, good] : cases) {
        const auto placement = app::WindowPlacement::Parse(text);
        EXPECT_EQ(placement.has_value(), good) << text;
        // Only an accepted text has a value to read, and formatting it must give back exactly the
        // same characters.
        if (placement) {
            EXPECT_EQ(placement->Format(), text);
        }
    }
}

TEST(WindowPlacementTest, AHeadlessRunNeverStoresAWindowPlace) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Home");
    // The resize gives the run a new size it could store, and the second after it leaves time for
    // a delayed write.
    game.runner.hooks().window("resize", 900, 600);
    game.Seconds(1);
    EXPECT_FALSE(platform::Prefs().HasKey(app::WindowPlacement::kKey));
}

}  // namespace
}  // namespace desktop_test
