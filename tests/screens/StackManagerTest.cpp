/*
 * Drives the screen stack through spawning, the back key, closing and restarting, and checks which
 * screen ends up on top. Screens come from the fixture's templates or are bare objects that carry
 * only a name such as HomeScreen or GameManager, so the stack has to react to the name. Delayed
 * steps are pinned by counting 1/60 s frames on either side of the moment they are due.
 */
#include "ScreenFixture.h"
#include "data/OrvGameData.h"

using testing_support::ScreenFixture;

namespace {

class StackTest : public ScreenFixture {};

TEST_F(StackTest, SpawnedScreenIsNamedPlacedAndPushed) {
    engine::GameObject* win = stack().SpawnUIScreen("Win", true);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->name, "Win");
    EXPECT_EQ(win->parent(), GameController::Instance()->UICanvas.get());
    EXPECT_EQ(win->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{0, 0}));
    EXPECT_EQ(Top(), "Win");
    EXPECT_EQ(stack().SpawnUIScreen("NoSuchScreen", true), nullptr);
    stack().PushWindow(win);
    // A size of 1 also shows that the unknown screen name above left nothing on the stack.
    EXPECT_EQ(stack().WindowStack.size(), 1u) << "PushWindow ignores a screen already there";
}

TEST_F(StackTest, BackKeyOnEachScreen) {
    struct Case {
        std::string top;
        std::string topAfter;  // "" for an empty stack
        bool gateClosed;
    };
    const Case cases[] = {
        {"Win", "", true},
        {"Settings", "", true},
        {"PurchaseConfirm", "", true},
        {"SelectLanguage", "", true},
        {"GameOver", "GameOver", false},
        {"RateSystem", "RateSystem", false},
    };
    for (const auto& c : cases) {
        // Reloading drops the screens of the previous case, and the gate is opened by hand because
        // that case may have closed it.
        engine.LoadSceneNow("Level0");
        InputManager::Instance()->EnableTouch();
        if (c.top == "RateSystem") {
            stack().SpwanRateSystem();
        } else {
            stack().SpawnUIScreen(c.top, true);
        }
        Back();
        EXPECT_EQ(Top(), c.topAfter) << c.top;
        // A screen that ignores the back key must leave the gate open too, otherwise the player
        // would be locked out for nothing.
        EXPECT_EQ(!InputManager::isTouchAvailable(), c.gateClosed) << c.top;
        EXPECT_EQ(EventSystemOn(), !c.gateClosed) << c.top;
    }
}

TEST_F(StackTest, HomeOpensQuitConfirmAndASecondBackClosesIt) {
    engine::GameObject* home = engine.CreateObject("HomeScreen");
    stack().PushWindow(home);
    Back();
    EXPECT_EQ(Top(), "Quit-Confirm-Game");
    Back();  // within 0.25 s: refused by the gate
    EXPECT_EQ(Top(), "Quit-Confirm-Game");
    // 15 frames are 0.25 s, enough for the lock from the first back press to run out.
    Frames(15);
    Back();
    EXPECT_EQ(Top(), "HomeScreen");
}

TEST_F(StackTest, RaceBackOpensPausedAndBackOnPausedResumes) {
    engine::GameObject* race = engine.CreateObject("GameManager");
    stack().PushWindow(race);
    engine::GameObject* car = engine.CreateObject("Body");
    car->tag = "Player";
    // The stack is never handed this probe, so it has to find the car in the scene by itself.
    auto* probe = car->AddComponent<testing_support::CarProbe>();
    Back();
    ASSERT_EQ(Top(), "Paused");
    // The plain Paused template does not stop time, so the test does. Otherwise the check for a
    // time scale of 1 would prove nothing.
    engine.SetTimeScale(0);  // what the pause screen does
    Frames(15);              // the gate's lock runs out in real time
    Back();
    EXPECT_EQ(Top(), "GameManager");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(probe->resumed, 1);
}

TEST_F(StackTest, BackHomeFromPausedLoadsHomeAfterADelay) {
    stack().PushWindow(engine.CreateObject("GameManager"));
    // The probe's choice defaults to RESUME, so EXIT must be set before the close reads it.
    stack().SpawnUIScreen("Paused", true)->GetComponent<testing_support::PauseProbe>()->choice =
        PauseState::EXIT;
    stack().OnCloseButtonPressed();
    EXPECT_EQ(Top(), "GameManager");
    Frames(11);  // 0.183 s
    EXPECT_EQ(engine.activeSceneName(), "Level0");
    Frames(1);  // 0.2 s: the 0.19 s call ran and the load happened at the end of that frame
    EXPECT_EQ(engine.activeSceneName(), "Home");
}

TEST_F(StackTest, EmptyStackBackOnlyLocks) {
    EXPECT_EQ(stack().PopWindow(), nullptr);
    EXPECT_EQ(stack().PeekWindow(), nullptr);
    stack().OnBackButtonPressed();
    EXPECT_FALSE(InputManager::isTouchAvailable());
}

TEST_F(StackTest, RestartCountsAGameAndReloadsTheRace) {
    stack().PushWindow(engine.CreateObject("GameManager"));
    stack().SpawnUIScreen("GameOver", true);
    const int games = OrvGameData::Instance()->GamePlayCounter();
    stack().RestartGamePlay();
    Frames(1);
    EXPECT_EQ(engine.Find("GameOver"), nullptr) << "the lost screen goes at once";
    const std::string sceneBefore = engine.activeSceneName();
    // 17 frames have now passed since the restart. The game is counted and the scene reloaded
    // between here and frame 19, or 0.317 s.
    Frames(16);  // 0.283 s
    EXPECT_EQ(OrvGameData::Instance()->GamePlayCounter(), games);
    Frames(2);
    EXPECT_EQ(OrvGameData::Instance()->GamePlayCounter(), games + 1);
    EXPECT_EQ(engine.activeSceneName(), sceneBefore);
    // The scene builder makes no GameManager. The one pushed by the test can only vanish through a
    // reload, which the unchanged scene name alone would not show.
    EXPECT_EQ(engine.Find("GameManager"), nullptr) << "the scene was built again";
}

}  // namespace
