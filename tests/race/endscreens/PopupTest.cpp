// Every run screen opens and closes as a popup: a panel that pops in and shrinks away over a
// fading backdrop, destroyed 0.2 s after the stack removes it.
#include "EndScreenFixture.h"
#include "engine/render/AnimatorStateMachine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/animations/PopupAnimation.h"

namespace endscreens_test {
namespace {

// Checks the popup parts on the three run screens, then follows one pause screen from opening to
// destruction. The back key opens that screen and its resume button closes it, while the animator
// states, scale and alpha of its panel and backdrop are sampled in between. Removal from the stack
// and destruction are separate moments: the closing animation plays on an object the stack has
// already dropped.
class PopupTest : public EndScreenFixture {};

float Alpha(engine::GameObject* object) {
    return object->GetComponent<engine::CanvasGroup>()->alpha();
}
float Scale(engine::GameObject* object) {
    return object->transform().localScale.x;
}

TEST_F(PopupTest, EveryScreenCarriesAPopupWithABackdropAndAPanel) {
    for (const char* name : {"Paused", "GameOver", "Win"}) {
        SCOPED_TRACE(name);
        StartRun();
        engine::GameObject* screen = stack().SpawnUIScreen(name, true);
        auto* popup = screen->GetComponent<PopupAnimation>();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->AnimateOnLoad && popup->AnimateOnDestroy &&
                    popup->UseBackgroundFadeEffect)
            << "all its parts are in place";
        EXPECT_EQ(popup->WindowContent.get(), screen->Find("Panel"));
        EXPECT_EQ(popup->BlackLayImage.get(), screen->Find("BlackLay"));
    }
}

TEST_F(PopupTest, ThePanelPopsInAndTheScreenIsDestroyed0_2sAfterItsRemoval) {
    StartRun();
    Back();
    // Weak, so that the destruction shows. The panel and lay pointers below are plain ones and may
    // be used only while this one is set.
    engine::Weak<engine::GameObject> paused = Screen("Paused");
    engine::GameObject* panel = paused->Find("Panel");
    engine::GameObject* lay = paused->Find("BlackLay");
    auto* panelStates = panel->GetComponent<engine::AnimatorStateMachine>();
    EXPECT_FLOAT_EQ(Alpha(panel), 0) << "hidden until the opening on the next frame";
    EXPECT_FLOAT_EQ(Alpha(lay), 0);

    Frames(1);
    EXPECT_TRUE(panelStates->IsInState("Open"));
    EXPECT_TRUE(lay->GetComponent<engine::AnimatorStateMachine>()->IsInState("FadeIn"));
    Frames(9);
    // Ten frames after the key's own, about 0.17 s, the scale may lie on either side of 1 but not
    // on it.
    EXPECT_GT(Scale(panel), 0.9f);
    EXPECT_LT(Scale(panel), 1.1f);
    EXPECT_NE(Scale(panel), 1) << "still popping, on real time while the clock stands";
    Seconds(0.3);
    EXPECT_TRUE(panelStates->IsInState("Shown"));
    EXPECT_FLOAT_EQ(Scale(panel), 1);
    EXPECT_FLOAT_EQ(Alpha(panel), 1);
    EXPECT_FLOAT_EQ(Alpha(lay), 1);

    paused->Find("Panel/BtnResume")->GetComponent<engine::Button>()->onClick.Invoke();
    int frames = 0;
    while (Top() != "GameManager" && frames++ < 30) engine.Frame();
    ASSERT_EQ(Top(), "GameManager") << "popped at once";
    EXPECT_TRUE(panelStates->IsInState("Close"));
    // The counts start at the pop: 6 frames are 0.1 s, 11 are 0.18 s and 13 are 0.22 s, which puts
    // the 0.2 s limit between the last two checks.
    Frames(6);
    EXPECT_LT(Scale(panel), 0.9f) << "shrinking";
    EXPECT_LT(Alpha(lay), 0.8f) << "fading";
    Frames(5);
    EXPECT_TRUE(paused) << "still closing at 0.18 s";
    Frames(2);
    EXPECT_FALSE(paused) << "gone 0.2 s after removal";
}

}  // namespace
}  // namespace endscreens_test
