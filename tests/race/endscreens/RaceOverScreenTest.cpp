// The lost and win screens: their numbers, their ads, their buttons and the win alert.
#include <functional>

#include "EndScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/GameOver.h"
#include "race/OrvWinRace.h"
#include "race/OrvWinUI.h"
#include "screens/stack/InputManager.h"
#include "support/ScreenBox.h"

namespace endscreens_test {
namespace {

// Ends runs by death or by crossing the finish and checks the GameOver and Win screens that open.
// Lose and Win bring a run to its end, then Click presses a button on the open screen and Label
// reads a text from it. The race clock stands still behind both screens, so their waits and
// animations have to run on real time. RecordAds must be called before ad requests can be counted;
// the last test leaves it out to see what gets logged without an ad service.
class RaceOverScreenTest : public EndScreenFixture {
  protected:
    void SetUp() override {
        // Both are set before the base SetUp runs, so that a stage built there can already use 200
        // m and 700 coins.
        levelLength = 200;
        winnerAwardedCoins = 700;
        EndScreenFixture::SetUp();
    }

  public:
    // Public because kEndings takes the address of both methods outside the class.
    void Lose() { race().CarDead(); }
    // Half a metre beyond the length, 200.5 m here, so the finish is crossed and not just reached.
    void Win() { DriveTo(levelLength + 0.5f); }

  protected:
    /// Clicks the button at path on the open screen called name, as its template binds it.
    void Click(const std::string& name, const std::string& path) {
        engine::GameObject* button = On(name, path);
        ASSERT_NE(button, nullptr) << name << "/" << path;
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // A missing label gives a text that matches none of the expected ones, so the test fails with
    // a readable message instead of a null access.
    std::string Label(const std::string& name, const std::string& path) {
        engine::GameObject* label = On(name, path);
        return label ? label->GetComponent<engine::Text>()->text : "(none)";
    }
};

struct Ending {
    const char* screen;
    void (RaceOverScreenTest::*end)();
};
const Ending kEndings[] = {{"GameOver", &RaceOverScreenTest::Lose},
                           {"Win", &RaceOverScreenTest::Win}};

TEST_F(RaceOverScreenTest, TheInterstitialIsAskedForOneRealSecondAfterOpeningWhileTheClockStands) {
    RecordAds();
    for (const Ending& e : kEndings) {
        SCOPED_TRACE(e.screen);
        // Emptied for each ending, so calls[0] is the banner request made as this screen opens.
        ads->calls.clear();
        StartRun();
        Seconds(1);
        DriveTo(40);
        (this->*e.end)();
        ASSERT_EQ(Top(), e.screen);
        const double opened = Now();
        const double gameTime = engine.time().time;
        ASSERT_EQ(ads->Count("banner on"), 1);
        EXPECT_FLOAT_EQ(ads->calls[0].timeScale, 0);

        // 59 frames are 0.983 s, and the 60th completes the second.
        Frames(59);
        EXPECT_EQ(ads->Count("interstitial"), 0) << "not before a second";
        Frames(1);
        ASSERT_EQ(ads->Count("interstitial"), 1);
        EXPECT_NEAR(ads->calls.back().realtime - opened, 1, 1e-6);
        EXPECT_FLOAT_EQ(ads->calls.back().timeScale, 0);
        Seconds(5);
        EXPECT_EQ(ads->Count("interstitial"), 1) << "once per opening";
        EXPECT_DOUBLE_EQ(engine.time().time, gameTime) << "the clock stood still throughout";

        Click(e.screen, "Panel/BtnReplay");
        Seconds(0.5);
        EXPECT_EQ(Top(), "GameManager") << "a new run";
        EXPECT_EQ(ads->Count("banner off"), 1) << "the banner goes with the screen";
        EXPECT_EQ(ads->Count("interstitial"), 1);
    }
}

TEST_F(RaceOverScreenTest, TheNumbersOfEachScreen) {
    data().Coin(5000);
    data().SetCarMaxDistance(0, 0, 150);
    StartRun();
    race().AddCoin(250);  // a coin picked up on the way
    // 42.7 m is shown as 42m: the fraction is cut off, not rounded.
    DriveTo(42.7f);
    Lose();
    EXPECT_EQ(Label("GameOver", "Panel/RowScore/txtScore"), "42m") << "this run";
    EXPECT_EQ(Label("GameOver", "Panel/RowBest/txtBestScore"), "150m") << "the stored best";
    EXPECT_EQ(Label("GameOver", "Panel/lblRunEnd"), "On the roof") << "short of the best";

    // The first run changed the purse, so it is set again: 5000, plus 250 picked up, plus 700 for
    // finishing gives the 5950 below.
    data().Coin(5000);
    StartRun();
    race().AddCoin(250);
    DriveTo(180);  // past the stored best: from here on the best follows the run
    Win();
    EXPECT_EQ(data().Coin(), 5950);
    EXPECT_EQ(Label("Win", "Panel/RowBonus/txtScore"), "Bonus +700") << "the finishing coins only";
    EXPECT_EQ(Label("Win", "Panel/RowBest/txtBestScore"), "200m") << "the best follows the run";
    // The two escaped bytes are the UTF-8 form of a middle dot; the space after them also ends the
    // hex escape.
    EXPECT_EQ(Label("Win", "Panel/lblRunEnd"), "Finished  \xC2\xB7  New Record!");
}

TEST_F(RaceOverScreenTest, ADryTankPastTheBestSaysSo) {
    data().SetCarMaxDistance(0, 0, 20);
    StartRun();
    DriveTo(42.7f);
    // The same Lose call is reported as a roof death with fuel left and as a dry tank at 0, so the
    // fuel has to be emptied first.
    race().TotalFuel = 0;
    Lose();
    EXPECT_EQ(Label("GameOver", "Panel/lblRunEnd"), "Out of fuel  \xC2\xB7  New Record!");
}

TEST_F(RaceOverScreenTest, TheScreensSpeakThePlayersLanguage) {
    platform::Prefs().SetString("currentLangCode", "FR");
    StartRun();
    Lose();
    EXPECT_EQ(Label("GameOver", "Panel/TitleBar/lblTitle"), "PARTIE TERMINÉE");
    EXPECT_EQ(Label("GameOver", "Panel/RowBest/Caption"), "Record");
    EXPECT_EQ(Label("GameOver", "Panel/BtnReplay/Caption"), "REJOUER");
    engine::GameObject* paused = stack().SpawnUIScreen("Paused", true);
    EXPECT_EQ(paused->Find("Panel/BtnResume/Caption")->GetComponent<engine::Text>()->text,
              "REPRENDRE");
}

TEST_F(RaceOverScreenTest, TheLostScreenIgnoresItsCloseButtonAndTheBackKeyTheWinScreenCloses) {
    StartRun();
    Lose();
    Seconds(0.3);
    engine::Weak<engine::GameObject> lost = Screen("GameOver");
    Click("GameOver", "Panel/BtnClose");
    Seconds(0.5);
    Back();
    Seconds(0.5);
    EXPECT_TRUE(lost && lost->activeSelf());
    EXPECT_EQ(stack().Names(), (std::vector<std::string>{"GameManager", "GameOver"}));
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    // No wait follows this key press: a lock would run out by itself, and the check would then
    // pass regardless.
    Back();
    EXPECT_TRUE(InputManager::isTouchAvailable())
        << "the ignored back key does not even lock input";

    StartRun();
    Win();
    Seconds(0.3);
    Back();
    EXPECT_EQ(stack().Names(), std::vector<std::string>{"GameManager"});
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0) << "the stopped race stays behind";
}

TEST_F(RaceOverScreenTest, TheBackKeyInTheReplaysWaitLeavesTheRestartAlone) {
    // The lost screen is gone from 0.2 s after the press, the stage reloads 0.3 s after that.
    for (double after : {0.2, 0.25, 0.3}) {
        // With the reload due at 0.5 s, these key presses fall into the gap in which the lost
        // screen is gone but the old stage still stands.
        SCOPED_TRACE(after);
        StartRun();
        // The counter grows with each pass of the loop, so the replay is measured against its
        // value here.
        const int played = data().GamePlayCounter();
        Lose();
        Seconds(0.3);
        Click("GameOver", "Panel/BtnReplay");
        Seconds(after);
        Back();
        Seconds(1);
        EXPECT_EQ(stack().Names(), std::vector<std::string>{"GameManager"});
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
        EXPECT_EQ(data().GamePlayCounter(), played + 1) << "the replay counted its game";
        EXPECT_TRUE(race().isPlaying) << "a fresh race runs";
    }
}

TEST_F(RaceOverScreenTest, BackHomeFromTheLostScreenStartsTheClockAndLoadsHome) {
    StartRun();
    Lose();
    Seconds(0.3);
    Click("GameOver", "Panel/BtnHome");
    // The two waits bracket the 0.7 s bounce: 0.65 s is too early and 0.75 s is past it.
    Seconds(0.65);
    EXPECT_EQ(engine.activeSceneName(), "Level0") << "the full bounce plays first";
    Seconds(0.1);
    EXPECT_EQ(engine.activeSceneName(), "Home");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(Logged("BT-BackHome"), 1);
}

TEST_F(RaceOverScreenTest, TheWinAlertTakesATapOnlyOnceInAndHidesOnceOut) {
    StartRun();
    Win();
    engine::GameObject* alert = On("Win", "WinAlert");
    ASSERT_NE(alert, nullptr);
    auto* winUi = alert->GetComponent<OrvWinUI>();
    engine::Button& tap = *winUi->btTap;
    EXPECT_FALSE(tap.interactable);
    EXPECT_TRUE(winUi->animation->IsPlaying("WinAlert_In"));
    int frames = 0;
    // Counts frames until the alert accepts a tap: 0.6 s are 36, two either way are accepted, and
    // 120 stop the loop if that never happens.
    while (!tap.interactable && frames < 120) {
        engine.Frame();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 0.6, 2 / 60.0) << "clickable at the end of the opening clip";

    tap.onClick.Invoke();
    EXPECT_FALSE(tap.interactable) << "a second tap cannot follow";
    // 0.35 s after the tap falls into the closing clip, and 0.45 s lies past its end.
    Seconds(0.35);
    EXPECT_TRUE(alert->activeSelf()) << "bounce, then the closing clip";
    EXPECT_TRUE(winUi->animation->IsPlaying("WinAlert_Out"));
    Seconds(0.1);
    EXPECT_FALSE(alert->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0) << "all of it over a stopped race";
    EXPECT_EQ(Top(), "Win");
}

TEST_F(RaceOverScreenTest, TheWinAlertsStarsLeaveTheTitleInSightAllTheWayIn) {
    StartRun();
    Win();
    engine::GameObject* title = On("Win", "Panel/TitleBar");
    engine::GameObject* stars = On("Win", "WinAlert/Stars");
    ASSERT_TRUE(title && stars);
    int over = 0;
    for (int frame = 0; frame < 60; ++frame) {  // the opening clip, its bounce included
        engine.Frame();
        // Overlaps adds 0 or 1, so the sum is the number of bad frames. Testing after each step
        // also catches an overlap that lasts for a single frame.
        over +=
            testing_support::ScreenBox::Of(stars).Overlaps(testing_support::ScreenBox::Of(title));
    }
    EXPECT_EQ(over, 0) << "frames with the stars over \"YOU WIN!\"";
}

TEST_F(RaceOverScreenTest, WithoutAnAdServiceEachKindOfRequestIsNotedOncePerRun) {
    StartRun();
    Back();
    Seconds(0.3);
    Click("Paused", "Panel/BtnResume");
    Seconds(0.5);
    Lose();
    // The interstitial is asked for a second after opening, so 1.2 s lets each of the two losses
    // make its request: two requests, but one line in the log.
    Seconds(1.2);
    Click("GameOver", "Panel/BtnReplay");
    Seconds(0.5);
    Lose();
    Seconds(1.2);
    EXPECT_EQ(log.Count("Ads: no ad service yet; banner request ignored"), 1);
    EXPECT_EQ(log.Count("Ads: no ad service yet; interstitial request ignored"), 1);
}

}  // namespace
}  // namespace endscreens_test
