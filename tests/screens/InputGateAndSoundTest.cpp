/*
 * Tests the input gate's locks, the stored sound switch and the game system locator inside the
 * fixture's scene. Gate tests close it, step a known number of 1/60 s frames and look at both the
 * touch flag and the event system. The sound test listens to the static status event and compares
 * what was raised with what was stored.
 */
#include <vector>

#include "ScreenFixture.h"
#include "base/OrvGameSystem.h"
#include "platform/services.h"

using testing_support::ScreenFixture;

namespace {

class GateTest : public ScreenFixture {
  protected:
    InputManager& gate() { return *InputManager::Instance(); }
};

TEST_F(GateTest, AskingWithoutClosingAndRefusalsThatDoNotExtend) {
    EXPECT_TRUE(gate().canInput(0.25f, false));
    EXPECT_TRUE(InputManager::isTouchAvailable()) << "asking without closing leaves the gate open";
    EXPECT_TRUE(gate().canInput(0.25f, true));
    EXPECT_FALSE(EventSystemOn());
    Frames(10);
    // Had this call been granted, its 5 s would keep the gate shut for 300 frames.
    EXPECT_FALSE(gate().canInput(5, true)) << "refused";
    Frames(5);  // 0.25 s after the granted press
    EXPECT_TRUE(InputManager::isTouchAvailable()) << "the refused call did not extend the lock";
    EXPECT_TRUE(EventSystemOn());
}

TEST_F(GateTest, LockRunsOutInRealTimeWhilePaused) {
    engine.SetTimeScale(0);
    // At the start and a few minutes in, where a float clock no longer holds a microsecond.
    for (const int framesBefore : {0, 5 * 60 * 60}) {
        SCOPED_TRACE(framesBefore);
        Frames(framesBefore);
        gate().canInput(0.25f, true);
        // 14 frames are 0.233 s, and the next one reaches 0.25 s.
        Frames(14);
        EXPECT_FALSE(InputManager::isTouchAvailable());
        Frames(1);
        EXPECT_TRUE(InputManager::isTouchAvailable());
    }
}

TEST_F(GateTest, DisableForDelayReplacesThePendingReopening) {
    gate().canInput(0.25f, true);
    Frames(10);
    gate().DisableTouchForDelay(0.5f);
    // The first lock would have ended at frame 15. This is frame 30, and the new delay, begun at
    // frame 10, ends at frame 40.
    Frames(20);
    EXPECT_FALSE(InputManager::isTouchAvailable());
    Frames(10);
    EXPECT_TRUE(InputManager::isTouchAvailable());
    gate().DisableTouch();
    Frames(60);
    EXPECT_FALSE(InputManager::isTouchAvailable()) << "no re-opening after DisableTouch";
    gate().SetUITouchAble(true);
    EXPECT_TRUE(InputManager::isTouchAvailable());
    EXPECT_FALSE(EventSystemOn()) << "SetUITouchAble leaves the event system alone";
}

class SoundTest : public ScreenFixture {
  protected:
    std::vector<bool> raised;
    // The handler is a plain static function, so it reaches the running test through this pointer,
    // which must be set before the handler is added.
    static inline SoundTest* current = nullptr;
    static void OnSound(bool on) { current->raised.push_back(on); }
};

TEST_F(SoundTest, ToggleStoresTheInverseAndRaisesTheNewState) {
    current = this;
    AudioManager::OnSoundStatusChangedEvent.Add(&SoundTest::OnSound);
    AudioManager& audio = *AudioManager::Instance();
    EXPECT_TRUE(audio.isSoundEnabled) << "a fresh install has sound on";
    audio.ToggleSoundStatus();
    // The stored value is inverted: 1 means sound off and 0 means on. The default of -1 would show
    // that nothing was stored.
    EXPECT_EQ(platform::Prefs().GetInt("isSoundEnabled", -1), 1);
    audio.ToggleSoundStatus();
    EXPECT_EQ(platform::Prefs().GetInt("isSoundEnabled", -1), 0);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));

    audio.ToggleSoundStatus();
    raised.clear();
    engine.LoadSceneNow("Level0");  // a new scene reads the stored switch when its manager wakes
    EXPECT_FALSE(AudioManager::Instance()->isSoundEnabled);
    EXPECT_EQ(raised, std::vector<bool>{false});
    // The event is static and outlives the test, so the handler must go before current points to a
    // destroyed fixture.
    AudioManager::OnSoundStatusChangedEvent.Remove(&SoundTest::OnSound);
}

TEST_F(ScreenFixture, LocatorIsKeptAndWaitsInRealTime) {
    OrvGameSystem* system = OrvGameSystem::Instance();
    EXPECT_EQ(OrvGameSystem::Instance(), system);
    EXPECT_EQ(system->gameObject()->name, "GameSystem");
    engine.LoadSceneNow("Home");
    EXPECT_EQ(OrvGameSystem::Instance(), system) << "the locator survives scene loads";

    int ran = 0;
    engine.SetTimeScale(0);
    system->WaittingForAction([&] { ++ran; });
    system->WaittingForAction({});  // no action: nothing to call
    // 20 frames are 0.333 s, short of the 0.35 s wait.
    Frames(20);
    EXPECT_EQ(ran, 0);
    Frames(1);  // 0.35 s of real time
    EXPECT_EQ(ran, 1);
}

}  // namespace
