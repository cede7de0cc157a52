// How a run burns its fuel, finds its cans, fires its nitro, pauses and ends.
#include "engine/core/Time.h"
#include "engine/render/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/GameOver.h"
#include "race/OrvCounterManager.h"
#include "race/OrvSliderUI.h"
#include "race/OrvWinRace.h"
#include "race/PausedScreen.h"
#include "screens/stack/GameController.h"
#include "support/RaceStageFixture.h"

namespace race_test {
namespace {

class RunEndTest : public testing_support::RaceStageFixture {
  protected:
    // Counts every entry with this name, so that a screen pushed twice shows up, which the top of
    // the stack alone would not reveal.
    int OnStack(const std::string& name) {
        int n = 0;
        for (const std::string& s : StackManager::Instance()->Names()) n += s == name ? 1 : 0;
        return n;
    }
    engine::GameObject* Screen(const std::string& name) {
        return GameController::Instance()->UICanvas->Find(name);
    }
};

// Records the time scale at every change of the coin balance.
class CoinWatch : public engine::Component {
  public:
    // One entry for each change, so the length also tells how often the balance changed.
    std::vector<float> timeScales;
    void OnCoin() { timeScales.push_back(engine::Time::timeScale()); }
};

TEST_F(RunEndTest, AnIdleCarRunsDryAndLosesThreeSecondsLater) {
    StartRun();
    EXPECT_EQ(Top(), "GameManager") << "the race pushes itself";
    engine::GameObject* warning = race().counterManager->animFuelLow->gameObject();
    engine::GameObject* fillOk = Hud("FuelPanel/FuelSlider/FillArea/Fill/FillOk");
    engine::GameObject* fillLow = Hud("FuelPanel/FuelSlider/FillArea/Fill/FillLow");
    int frames = 0;
    bool warned = false;
    // The limit of 6000 frames, 100 s at 60 a second, ends the loop if the fuel never runs out;
    // the checks below then fail instead of the test hanging.
    while (race().TotalFuel > 0 && frames < 6000) {
        engine.Frame();
        ++frames;
        if (race().TotalFuel <= 10 && !warned) {
            warned = true;
            // Checked in the first frame at or below 10, so the warning has to be up by that frame
            // and not some ticks later.
            EXPECT_GT(race().TotalFuel, 9.5f) << "the warning starts at a tenth of the tank";
            EXPECT_TRUE(warning->activeSelf());
            EXPECT_TRUE(race().counterManager->animFuelLow->IsPlaying("fuellow"));
            EXPECT_TRUE(fillLow->activeSelf());
            EXPECT_FALSE(fillOk->activeSelf());
        }
    }
    // 334 ticks of 0.17 s, each waiting for the first physics step at or after its end (9 steps
    // of 0.02 s), whatever the frame rate.
    EXPECT_EQ(engine.time().fixedSteps, 334 * 9);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(race().isDeadFuelOnGoing());
    EXPECT_EQ(probe->stopped, 1) << "the car rolls on without drive";

    // The waits of 2.9 s and 0.2 s close in on the three seconds between running dry and losing.
    Seconds(2.9);
    EXPECT_EQ(Logged("Lost-Stage-0-OutOfFuel"), 0);
    EXPECT_TRUE(race().isPlaying);
    EXPECT_LT(race().TotalFuel, 0) << "the gauge keeps going below empty";
    Seconds(0.2);
    EXPECT_EQ(Logged("Lost-Stage-0-OutOfFuel"), 1);
    EXPECT_EQ(Top(), "GameOver");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    EXPECT_FALSE(race().isPlaying);
    EXPECT_FALSE(race().isDeadFuelOnGoing());
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_EQ(Screen("GameOver")->GetComponent<GameOver>()->txtScore->text, "0m");
    // The game clock is stopped but frames still run; the loss must be neither logged nor shown a
    // second time.
    Seconds(5);
    EXPECT_EQ(Logged("Lost-Stage-0-OutOfFuel"), 1);
    EXPECT_EQ(OnStack("GameOver"), 1);
}

TEST_F(RunEndTest, ACanTakenDuringTheOutOfFuelWaitGivesTheRunBack) {
    cans = {40, 300, 500};
    StartRun();
    engine::GameObject* warning = race().counterManager->animFuelLow->gameObject();
    // Set directly below the warning level of 10, which saves the test from burning most of a
    // tank.
    race().TotalFuel = 5;
    Seconds(0.2);
    ASSERT_TRUE(warning->activeSelf());
    race().AddFuel(100);
    Seconds(0.6);
    EXPECT_FALSE(warning->activeSelf()) << "a can fades the warning out";

    // Little enough for the ticks of the next 0.3 s to empty the tank and start the out-of-fuel
    // wait.
    race().TotalFuel = 0.2f;
    Seconds(0.3);
    ASSERT_TRUE(race().isDeadFuelOnGoing());
    // One second into the three-second wait, so the can arrives while the loss is still pending.
    Seconds(1);
    race().AddFuel(100);
    EXPECT_FALSE(race().isDeadFuelOnGoing());
    EXPECT_EQ(probe->resumed, 1);
    EXPECT_FLOAT_EQ(race().TotalFuel, 100);
    EXPECT_EQ(race().nextFuel.get(), race().itemSpawner->FirstItemNearly());
    // AddFuel has been called twice, which used up the cans at 40 and 300.
    EXPECT_FLOAT_EQ(race().nextFuel->transform().position().x, 500)
        << "the cans taken are off the list";
    // Longer than what was left of the wait: if the can had not cancelled it, the loss would have
    // come by now.
    Seconds(4);
    EXPECT_EQ(Logged("Lost-Stage-0-OutOfFuel"), 0);
    EXPECT_TRUE(race().isPlaying);
    EXPECT_EQ(Top(), "GameManager");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

// The distance is that from the car to the next can, without its fraction: 60 - 15.5 = 44.5 shows
// as 44m. A can is shown up to at least 120 m ahead, but not at 130 m.
TEST_F(RunEndTest, TheNextCanDisplay) {
    struct Case {
        std::vector<float> cans;
        float carX;
        std::string shown;
        size_t cansLeft;
    };
    const Case cases[] = {
        {{87.4f}, 0, "87m", 1},
        {{120}, 0, "120m", 1},
        {{130}, 0, "", 1},            // too far ahead to show
        {{10, 60}, 13, "", 2},        // 3 m behind: still the next can, nothing shown
        {{10, 60}, 15.5f, "44m", 1},  // 5.5 m behind: dropped, the next one shows
        {{}, 0, "", 0},
    };
    for (const Case& c : cases) {
        // The cans have to be set before StartRun, which places them on the track.
        cans = c.cans;
        StartRun();
        DriveTo(c.carX);
        // The display follows in the frame after the car has moved.
        Frames(1);
        const std::string label = "car at " + std::to_string(c.carX);
        EXPECT_EQ(race().FuelTXT->text, c.shown) << label;
        ASSERT_TRUE(race().NextFuelPill);
        EXPECT_EQ(race().NextFuelPill->activeSelf(), !c.shown.empty())
            << label << ": the pill stands only with a distance in it";
        EXPECT_EQ(race().itemSpawner->fuelItems.size(), c.cansLeft) << label;
    }
}

TEST_F(RunEndTest, TheWinCoinsArePaidBeforeTheClockStops) {
    levelLength = 500;
    winnerAwardedCoins = 700;
    withBody = true;
    data().Coin(20);
    StartRun();
    auto* watch = engine.CreateObject("Watch")->AddComponent<CoinWatch>();
    // Added after the starting coins were set and the run begun, so that only changes made by the
    // race are recorded.
    OrvGameData::onCoinChange.Add(watch, &CoinWatch::OnCoin);
    DriveTo(499);
    EXPECT_EQ(Top(), "GameManager");
    // Just past the 500 m of the stage, where 499 m had not yet ended it.
    DriveTo(500.4f);
    OrvGameData::onCoinChange.Remove(watch, &CoinWatch::OnCoin);

    EXPECT_EQ(data().Coin(), 720);
    EXPECT_EQ(race().CoinTXT->text, "720");
    // A single entry of 1: the prize came as one change, before the time scale went to 0.
    EXPECT_EQ(watch->timeScales, std::vector<float>{1}) << "credited while the clock still ran";
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(probe->stopped, 1);
    EXPECT_EQ(Logged("Win-Stage-0"), 1);
    EXPECT_EQ(Top(), "Win");
    auto* win = Screen("Win")->GetComponent<OrvWinRace>();
    EXPECT_EQ(win->txtScore->text, "Bonus +700");
    // The screen shows whole metres, while the best distance below is stored with its fraction.
    EXPECT_EQ(win->txtBestScore->text, "500m");
    EXPECT_FLOAT_EQ(data().GetCarMaxDistance(0, 0), 500.4f);
    // The car still stands beyond the end of the stage in these frames, and must not win again.
    Frames(30);
    EXPECT_EQ(OnStack("Win"), 1);
}

TEST_F(RunEndTest, ARoofLandingEndsTheRunOnce) {
    data().SetCarMaxDistance(0, 0, 80);
    StartRun();
    DriveTo(42.7f);
    // Brings up the fuel warning, so that the test can see it hidden by the crash.
    race().TotalFuel = 5;
    Seconds(0.2);
    engine::GameObject* warning = race().counterManager->animFuelLow->gameObject();
    ASSERT_TRUE(warning->activeSelf());
    race().CarDead();
    EXPECT_FALSE(warning->activeSelf()) << "the end hides the warning at once";
    // The run is already over, so this call must change nothing: the log and the stack below still
    // count one loss.
    race().CarDead();
    EXPECT_EQ(Logged("Lost-Stage-0-FailedDown"), 1);
    EXPECT_EQ(OnStack("GameOver"), 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    auto* lost = Screen("GameOver")->GetComponent<GameOver>();
    EXPECT_EQ(lost->txtScore->text, "42m");
    // The run of 42.7 m did not beat the stored 80 m, so the old best is shown.
    EXPECT_EQ(lost->txtBestScore->text, "80m");
}

TEST_F(RunEndTest, PauseFreezesTheRaceAndResumeGivesItBack) {
    StartRun();
    engine::GameObject* pauseButton = Hud("BtnPause");
    race().OnPausePress(pauseButton);
    // Comes without a frame in between, like a double click; a second screen would need two
    // resumes.
    race().OnPausePress(pauseButton);  // refused by the input gate
    EXPECT_EQ(OnStack("Paused"), 1);
    EXPECT_EQ(Logged("BT-Paused"), 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    EXPECT_EQ(probe->stopped, 1);
    const float fuel = race().TotalFuel;
    // Frames go on while the time scale is 0, so the fuel would drop here if its ticks did not
    // follow the game clock.
    Seconds(1);
    EXPECT_FLOAT_EQ(race().TotalFuel, fuel) << "the fuel ticks freeze";

    engine::GameObject* paused = Screen("Paused");
    // Resuming goes through the paused screen's own button handler, which has to take the screen
    // off the stack, restart the clock and give the car its drive back.
    paused->GetComponent<PausedScreen>()->OnCloseButtonPressed(paused->Find("Panel/BtnResume"));
    EXPECT_EQ(Top(), "GameManager");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(probe->resumed, 1);
    EXPECT_EQ(Logged("BT-Resume"), 1);
}

TEST_F(RunEndTest, NitroUsesAChargeAndTheButtonComesBackOnlyWithChargesLeft) {
    // Without charges nitro must do nothing, with one the button stays off afterwards, and with
    // two it comes back.
    for (int charges : {0, 1, 2}) {
        data().nitroAmount(charges);
        // The log is emptied for each round, as the press is expected at most once in it.
        log.Clear();
        StartRun();
        engine::Button& button = *race().btNitro;
        EXPECT_EQ(button.interactable, charges > 0);
        EXPECT_EQ(race().lblNitroCounter->text, std::to_string(charges));
        race().Nitro();
        race().Nitro();  // while the charge burns the button is off, and so is a second charge
        // What remains after one charge: 0 stays 0, 1 becomes 0 and 2 becomes 1.
        const int left = std::max(charges - 1, 0);
        EXPECT_EQ(probe->nitros, charges > 0 ? 1 : 0) << charges;
        EXPECT_EQ(data().nitroAmount(), left) << charges;
        EXPECT_EQ(race().lblNitroCounter->text, std::to_string(left)) << charges;
        EXPECT_EQ(Logged("BT-Nitro"), charges > 0 ? 1 : 0) << charges;
        if (charges > 0) {
            EXPECT_FALSE(button.interactable);
            EXPECT_TRUE(race().animNitro->IsPlaying("nitro_use"));
        }
        // Long enough for the charge to burn out. From then on only the number of charges left
        // decides whether the button can be pressed.
        Seconds(4.6);
        EXPECT_EQ(button.interactable, left > 0) << charges;
    }
}

}  // namespace
}  // namespace race_test
