// The pause screen over a running race, and the plain in-scene pause menu.
#include "EndScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/Pause.h"
#include "race/PausedScreen.h"
#include "screens/stack/InputManager.h"

namespace endscreens_test {
namespace {

// Pauses a running race and checks that clock, car and input stop and come back. The first three
// tests use the stacked Paused screen: OpenPause brings it up with the back key, and Click fires a
// button's onClick directly. The last test calls the methods of a Pause component on a menu built
// by hand. Waits go on while timeScale is 0, so game time and real time have to be kept apart.
// Weak pointers tell when a scene load or a closing screen has destroyed an object.
class PauseScreenTest : public EndScreenFixture {
  protected:
    /// Clicks the button at path on the pause screen, as its template binds it.
    void Click(const std::string& path) {
        engine::GameObject* button = On("Paused", path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }
    /// Opens the pause screen with the back key and lets the key's own short lock run out.
    void OpenPause() {
        Back();
        ASSERT_EQ(Top(), "Paused");
        // 0.3 s outlasts the 0.25 s lock; a click made sooner could be refused.
        Seconds(0.3);
    }
};

TEST_F(PauseScreenTest, OpeningStopsTheClockAndTheCarAndResumeGivesThemBack) {
    RecordAds();
    StartRun();
    Seconds(1);
    OpenPause();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    EXPECT_FALSE(probe->driving);
    EXPECT_EQ(ads->Count("banner on"), 1);
    EXPECT_EQ(Screen("Paused")->GetComponent<PausedScreen>()->state(), PauseState::RESUME);

    Click("Panel/BtnResume");
    EXPECT_EQ(Top(), "Paused") << "the action waits for the short bounce";
    Seconds(0.12);
    EXPECT_EQ(Top(), "GameManager");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_TRUE(probe->driving);
    EXPECT_EQ(Logged("BT-Resume"), 1);
    // The popped screen goes on closing for 0.2 s, so its absence is checked only after that.
    Seconds(0.3);
    EXPECT_EQ(Screen("Paused"), nullptr);
    EXPECT_EQ(ads->Count("banner off"), 1) << "the banner goes with the screen";
}

TEST_F(PauseScreenTest, RestartAndHomeLockEveryInputUntilTheRaceIsLeft) {
    struct Case {
        const char* button;
        PauseState state;
        const char* logged;
        const char* scene;    // where the player ends up
        double leaveSeconds;  // press to scene change: bounce, then the stack's delay
    };
    // Restart takes 0.4 s in total, about 24 frames, and home 0.89 s, about 53.
    const Case cases[] = {
        {"Panel/BtnRestart", PauseState::RESTART, "BT-RestartGamePlay", "Level0", 0.1 + 0.3},
        {"Panel/BtnHome", PauseState::EXIT, "BT-BackHome", "Home", 0.7 + 0.19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        log.Clear();
        StartRun();
        data().GamePlayCounter(4);
        OpenPause();
        // Both are weak because they die at different moments: the screen once its closing is
        // done, the race when the scene changes. The second ends the loop below, and the limit of
        // 120 frames ends it if the change never comes.
        engine::Weak<PausedScreen> paused = Screen("Paused")->GetComponent<PausedScreen>();
        engine::Weak<GameManager> oldRace = &race();
        Click(c.button);
        EXPECT_FALSE(InputManager::isTouchAvailable());

        // Until the scene changes, every press and the back key are refused.
        int frames = 0;
        PauseState lastState = PauseState::RESUME;
        for (; oldRace && frames < 120; ++frames) {
            // Click asserts that its button exists, so it is used only while the screen lives.
            if (paused) {
                Click("Panel/BtnResume");
                Click("Panel/BtnRestart");
            }
            EXPECT_FALSE(InputManager::isTouchAvailable()) << "frame " << frames;
            input->InjectKeyPress(engine::Key::Escape);
            engine.Frame();
            // The state cannot be read once the screen is gone, so the last value seen is kept. It
            // started as RESUME, which neither case expects.
            if (paused) lastState = paused->state();
        }
        EXPECT_EQ(lastState, c.state) << "what the stack read as the screen closed";
        EXPECT_NEAR(frames / 60.0, c.leaveSeconds, 3 / 60.0) << "well past a tap's 0.25 s lock";
        EXPECT_EQ(Logged("BT-Resume"), 0);
        EXPECT_EQ(Logged(c.logged), 1);
        EXPECT_EQ(engine.activeSceneName(), c.scene);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
        EXPECT_EQ(Screen("Paused"), nullptr) << "the back key opened no second pause screen";
        EXPECT_EQ(data().GamePlayCounter(), c.state == PauseState::RESTART ? 5 : 4);
        EXPECT_TRUE(InputManager::isTouchAvailable()) << "the new scene opens the gate";
    }
}

TEST_F(PauseScreenTest, PausingInTheOutOfFuelWaitFreezesTheWaitAndTheRunIsStillLost) {
    StartRun();
    Seconds(1);
    race().TotalFuel = 0.1f;
    while (!race().isDeadFuelOnGoing()) engine.Frame();
    // Game time is noted here, not real time, so the pause drops out of the 3 s measured at the
    // end.
    const double dryAt = engine.time().time;
    EXPECT_FALSE(probe->driving) << "the tank ran dry";
    Seconds(1);

    OpenPause();
    // The wait lasts 3 s and has run for 1 s; if it followed real time, 5 s would end it behind
    // the pause screen.
    Seconds(5);
    EXPECT_TRUE(race().isDeadFuelOnGoing()) << "the wait is frozen with the clock";
    EXPECT_EQ(Top(), "Paused");
    Click("Panel/BtnResume");
    Seconds(0.12);
    ASSERT_EQ(Top(), "GameManager");
    EXPECT_TRUE(race().isDeadFuelOnGoing());
    // Whether the resume gives a dry car its drive back is the car's own rule (it does not:
    // tests/race/cars); the wait and its loss go on either way.
    while (Top() == "GameManager" && engine.time().time - dryAt < 5) engine.Frame();
    EXPECT_EQ(Top(), "GameOver") << "no fuel was taken: the run is lost";
    EXPECT_NEAR(engine.time().time - dryAt, 3, 1.5 / 60) << "three seconds of game time";
    EXPECT_FALSE(probe->driving);
    EXPECT_EQ(Logged("Lost-Stage-0-OutOfFuel"), 1);
}

TEST_F(PauseScreenTest, TheInSceneMenuPausesResumesRetriesAndExits) {
    struct Scene {
        Pause* pause;
        engine::GameObject* menu;
        engine::Text* note;
    };
    // Starts a run and adds a hidden menu to its scene. The returned pointers die with that scene,
    // so build has to be called again after Retry.
    auto build = [this] {
        StartRun();
        engine::GameObject* object = engine.CreateObject("Pause");
        engine::GameObject* menu = engine.CreateObject("PauseMenu", object);
        menu->SetActive(false);
        auto* note = engine.CreateObject("LoadingText", menu)->AddComponent<engine::Text>();
        auto* pause = object->AddComponent<Pause>();
        pause->PauseMen = menu;
        pause->loadingText = note;
        return Scene{pause, menu, note};
    };

    Scene s = build();
    // A known count shows whether Retry touches it; the restart button of the stacked pause screen
    // would make it 3.
    data().GamePlayCounter(2);
    s.pause->Pausing();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(s.menu->activeSelf());
    EXPECT_FALSE(probe->driving);
    EXPECT_EQ(Logged("PauseMenu"), 1);
    s.pause->Resume();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(s.menu->activeSelf());
    EXPECT_TRUE(probe->driving);
    EXPECT_EQ(Logged("BT-Resume"), 1);

    s.pause->Pausing();
    engine::Weak<GameManager> oldRace = &race();
    s.pause->Retry();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    engine.Frame();
    EXPECT_FALSE(oldRace) << "the stage was loaded again";
    EXPECT_EQ(engine.activeSceneName(), "Level0");
    EXPECT_EQ(data().GamePlayCounter(), 2) << "a retry counts no game";
    EXPECT_EQ(Logged("BT-Retry"), 1);

    s = build();
    s.pause->Pausing();
    s.pause->Exit();
    EXPECT_EQ(s.note->text, "Please wait...") << "the text of txt-please-wait";
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(Logged("BT-Exit"), 1);
    engine.Frame();
    EXPECT_EQ(engine.activeSceneName(), "Home");
}

}  // namespace
}  // namespace endscreens_test
