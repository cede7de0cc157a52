// The simulated Facebook's window dialog, drawn by our software renderer: it covers every screen
// of the game, takes the touches meant for them, and the player's button decides once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerGestures.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "online/FacebookLoginDialog.h"

namespace {

using engine::Vec2;

// Runs real input, rendering and UI modules without a window. The software backend draws into
// memory, so a test can check single pixels as well as the clicks.
class DialogTest : public ::testing::Test {
  protected:
    DialogTest() {
        engine.AddModule<engine::Input>();
        auto owned = std::make_unique<engine::SoftwareRenderBackend>(1280, 720);
        // The renderer takes ownership on the next line. This pointer is only borrowed and stays
        // valid as long as the engine keeps the renderer.
        backend = owned.get();
        renderer = engine.AddModule<engine::Renderer>(std::move(owned));
        engine.AddModule<engine::UiModule>();
        gestures = engine.AddModule<engine::PointerGestures>(engine);
    }
    // A full-screen game screen with a button right where the dialog's buttons sit.
    void BuildGameScreen() {
        engine::GameObject* canvas = engine.CreateObject("GameCanvas");
        canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
        engine::GameObject* screen = engine.CreateObject("Screen", canvas);
        engine::RectTransform::Of(screen)->Stretch();
        screen->AddComponent<engine::Image>()->color = engine::Color::Rgb(200, 40, 40);
        // The button sits on the stretched screen object and so covers all of it. Any tap the
        // dialog lets through is counted, wherever the dialog's buttons are.
        gameButton = screen->AddComponent<engine::Button>();
        gameButton->onClick.AddListener([this] { ++gameClicks; });
    }
    uint32_t PixelAt(Vec2 screen) {
        // Draws first, so the pixels show the present state and not an earlier frame.
        renderer->DrawFrame();
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->ReadPixels(pixels, w, h));
        // Pixels lie row by row: with a width of 1280 the point (10, 2) is at 2 * 1280 + 10 =
        // 2570.
        return pixels[static_cast<size_t>(screen.y) * w + static_cast<size_t>(screen.x)];
    }
    Vec2 CentreOf(const char* name) {
        return engine::RectTransform::Of(engine.Find(name))->ScreenCenter();
    }

    engine::Engine engine;
    engine::SoftwareRenderBackend* backend = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::PointerGestures* gestures = nullptr;
    engine::Button* gameButton = nullptr;
    int gameClicks = 0;
};

TEST_F(DialogTest, ItIsDrawnOverTheGameAndThePlayersTapDecides) {
    BuildGameScreen();
    std::vector<bool> answers;
    FacebookLoginDialog::Open(engine, "Ann Lee", [&](bool proceed) { answers.push_back(proceed); });
    engine.Frame();
    const Vec2 button = CentreOf("BtnFacebookContinue");
    // Saves a picture for a person to look at when the variable holds a path; the checks do not
    // depend on it.
    if (const char* shot = std::getenv("HD_DIALOG_SCREENSHOT")) renderer->SaveScreenshot(shot);
    const uint32_t blue = PixelAt(button - Vec2{230, 0});     // beside the caption
    // Red is in the top byte and blue in the second lowest. The game's colour has red 200 and blue
    // 40, so it would fail both this check and the next.
    EXPECT_LT((blue >> 24) & 0xff, 60u) << std::hex << blue;  // Facebook blue, not the red game
    EXPECT_GT((blue >> 8) & 0xff, 200u) << std::hex << blue;

    ASSERT_TRUE(gestures->Tap(button));
    engine.Frame();
    engine.Frame();
    // Compares the whole list, so a second answer would fail as surely as a wrong one.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(gameClicks, 0) << "the dialog took the tap";
    EXPECT_EQ(engine.Find("FacebookLoginDialog"), nullptr) << "it went";
    // The same point as before. That this tap reaches the game shows that the first one was
    // stopped by the dialog and did not simply miss the button.
    gestures->Tap(button);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(gameClicks, 1) << "the game has its touches back";
}

}  // namespace
