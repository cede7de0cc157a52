/*
 * Times button bounces, the gated press and a popup's closing by stepping the engine and counting
 * frames at 60 to the second. SetUp loads the scene and then makes a bare button object; a test
 * starts an animation, steps frames and reads a callback's flag or counter, the button's scale or
 * whether an object still lives. Several tests stop game time first, so what they start has to
 * advance without it.
 */
#include "ScreenFixture.h"
#include "engine/tween/Tween.h"
#include "screens/animations/OrvAnimationButtonExtension.h"
#include "screens/animations/PopupAnimation.h"
#include "screens/stack/ButtonConvention.h"

using testing_support::ScreenFixture;

namespace {

class ButtonAnimationTest : public ScreenFixture {
  protected:
    // Added while the fixture is constructed, after the base's engine exists and before SetUp
    // loads the scene.
    engine::Tween* tweens = engine.AddModule<engine::Tween>(engine);
    engine::GameObject* button = nullptr;

    void SetUp() override {
        ScreenFixture::SetUp();  // loads the scene, which would take an earlier object with it
        button = engine.CreateObject("BtnPlay");
    }

    // Frames until the flag is set; -1 if it never is within limit.
    int FramesUntil(const bool& flag, int limit = 120) {
        // The flag comes by reference, so a callback that runs inside a frame is seen in the same
        // pass. Counting from 1 includes that frame.
        for (int i = 1; i <= limit; ++i) {
            engine.Frame();
            if (flag) return i;
        }
        // As seconds this is about -0.02, outside the tolerance of the timing checks, so a
        // callback that never comes fails them.
        return -1;
    }
};

TEST_F(ButtonAnimationTest, ShortAndFullBounceRunTheirActionsOnRealTime) {
    engine.SetTimeScale(0);  // a paused game still bounces
    bool shortDone = false, fullDone = false;
    OrvAnimationButtonExtension::AnimationBounceShort(button, [&] { shortDone = true; });
    const int shortFrames = FramesUntil(shortDone);
    // 0.1 s is 6 frames, so 4 to 8 pass.
    EXPECT_NEAR(shortFrames / 60.0, 0.1, 2.5 / 60) << shortFrames;
    EXPECT_GT(button->transform().localScale.x, 1.2f) << "still settling when the action runs";

    OrvAnimationButtonExtension::AnimationBounce(button, [&] { fullDone = true; });
    const int fullFrames = FramesUntil(fullDone);
    // 0.7 s is 42 frames, so 40 to 44 pass. This bounce began while the short one was still
    // settling, yet the scale must end at exactly 1.
    EXPECT_NEAR(fullFrames / 60.0, 0.7, 2.5 / 60) << fullFrames;
    EXPECT_FLOAT_EQ(button->transform().localScale.x, 1);
}

TEST_F(ButtonAnimationTest, ShortBounceStartedAgainCancelsTheRunningOne) {
    int first = 0, second = 0;
    OrvAnimationButtonExtension::AnimationBounceShort(button, [&] { ++first; });
    // Three frames are 0.05 s, half way to the short bounce's callback.
    Frames(3);
    OrvAnimationButtonExtension::AnimationBounceShort(button, [&] { ++second; });
    Frames(60);
    EXPECT_EQ(first, 0) << "the cancelled bounce never calls back";
    EXPECT_EQ(second, 1);
    OrvAnimationButtonExtension::CancelTween(button);
    EXPECT_FALSE(tweens->IsTweening(button));
}

TEST_F(ButtonAnimationTest, PressedButtonPassesTheGateThenBounces) {
    bool acted = false;
    EXPECT_TRUE(PressButton(button, 0.25f, ButtonBounce::Short, [&] { acted = true; }));
    EXPECT_FALSE(
        PressButton(button, 0.25f, ButtonBounce::Short, [] { FAIL() << "gate is closed"; }));
    EXPECT_FALSE(acted) << "the action waits for the bounce";
    // Eight frames are 0.13 s: past the 0.1 s bounce, but short of the 0.25 s gate.
    Frames(8);
    EXPECT_TRUE(acted);
}

TEST_F(ButtonAnimationTest, PopupIsDestroyedAfterItsCloseOrHiddenAtOnce) {
    engine.SetTimeScale(0);  // a popup closed over a stopped race still goes
    for (bool destroy : {true, false}) {
        engine.RegisterTemplate("Prefabs/UIScreens/Settings", [destroy](engine::GameObject& root) {
            engine::RectTransform::Of(&root)->Stretch();
            root.AddComponent<PopupAnimation>()->DestroyOnRemove = destroy;
        });
        engine::GameObject* popup = stack().SpawnUIScreen("Settings", true);
        // The raw pointer must not be followed once the popup is destroyed; the weak handle can
        // still be asked.
        engine::Weak<engine::GameObject> handle(popup);
        Frames(1);
        stack().OnCloseButtonPressed();
        EXPECT_EQ(Top(), "") << "popped at once";
        if (!destroy) {
            EXPECT_FALSE(popup->activeSelf()) << "hidden at once";
            Frames(30);
            EXPECT_TRUE(handle) << "and kept";
            continue;
        }
        // 11 frames are 0.18 s and two more make 0.22 s, one check on either side of the 0.2 s
        // close.
        Frames(11);
        EXPECT_TRUE(handle) << "still closing at 0.18 s";
        Frames(2);
        EXPECT_FALSE(handle) << "gone 0.2 s after removal";
        InputManager::Instance()->EnableTouch();
    }
}

TEST_F(ButtonAnimationTest, CoinCounterSquashPlaysWhilePaused) {
    engine.SetTimeScale(0);
    bool done = false;
    OrvAnimationButtonExtension::DoBounceUpDownIgnoreTimeScale(button, [&] { done = true; });
    Frames(3);
    EXPECT_GT(button->transform().localScale.y, 1.05f);
    // The three frames already run come off the 1.15 s, which leaves 1.1 s or 66 frames, give or
    // take 3.
    EXPECT_NEAR(FramesUntil(done, 200) / 60.0, 1.15 - 3 / 60.0, 3.0 / 60);
}

}  // namespace
