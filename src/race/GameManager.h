// The race manager: one run of one stage. It burns the fuel, measures the distance driven,
// places the best-distance and level-target markers on the distance bar, shows the distance to
// the next fuel can and the coin balance, fires the nitro charges and ends the run: won at
// the stage's length, lost 3 s after the tank runs dry or when the car lands on its roof. At
// every end it stops the game clock, stores the best distance and opens the end screen.
//
// The stage loader creates it from the template "Prefabs/UI/GameManager" (an object named
// "GameManager", which pushes itself on the screen stack) and fills in the stage's length,
// win award and level bonuses before the run starts on its first physics step. Everything
// that decides how a run ends (the distance, the targets, the fuel ticks, the waits before a
// loss, the nitro's recharge) follows the physics steps, never the rendered frames, so a run
// comes out the same at every frame rate.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/render/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/RunEarnings.h"
#include "race/StageDefaults.h"

class ICarDrive;
class ItemSpawner;
class OrvCounterManager;
class OrvMonitorControl;
class OrvSliderUI;

class GameManager : public engine::Singleton<GameManager> {
  public:
    // ---- the heads-up display (set in the template)
    engine::Weak<engine::Text> DistanceTXT;  ///< distance driven: whole metres and "M"
    engine::Weak<engine::Text> CoinTXT;      ///< the player's coin balance
    engine::Weak<engine::Text> FuelTXT;      ///< metres to the next fuel can and "m", or empty
    engine::Weak<engine::GameObject> NextFuelPill;  ///< FuelTXT's pill, shown only with a distance
    engine::Weak<engine::RectTransform>
        imgBestDistance;  ///< best-distance marker on the distance bar
    engine::Weak<engine::RectTransform>
        imgLevelTarget;                            ///< level-target marker on the distance bar
    engine::Weak<OrvMonitorControl> rpmMonitor;    ///< speed dial, driven by the car
    engine::Weak<OrvMonitorControl> boostMonitor;  ///< engine-power dial, driven by the car
    engine::Weak<engine::Text> lblNitroCounter;    ///< nitro charges left
    engine::Weak<engine::Button> btNitro;          ///< the nitro button
    engine::Weak<engine::ClipPlayer>
        animNitro;                            ///< plays "nitro_use" and "nitro_reset" on the button
    engine::Weak<OrvSliderUI> FuelSlider;     ///< fuel gauge
    engine::Weak<OrvSliderUI> DitanceSlider;  ///< distance bar
    engine::Weak<OrvCounterManager> counterManager;  ///< banners and bonus counters

    // ---- the run
    engine::Weak<engine::GameObject> player;  ///< the car body (tagged "Player")
    bool isPlaying = false;                   ///< true from the start of the run until it ends
    float TotalFuel = kFullTank;              ///< fuel left, gauge units
    float FuelTime = 0.17f;                   ///< seconds of game time between fuel ticks
    float FuelVal = kFuelPerTick;             ///< fuel burnt per tick, gauge units
    int Coins = 0;                            ///< copy of the coin balance shown
    float levelLength = kDefaultLevelLength;  ///< stage length, metres
    float startX = 0;                         ///< car's x when the run started, metres
    int winnerAwardedCoins = kDefaultWinnerAwardedCoins;  ///< coins for finishing the stage
    std::vector<int> levelReachBonuss;                    ///< one bonus per level target
    float distanceTmp = 0;                                ///< this physics step's distance, metres
    float distanceCurrent = 0;                            ///< farthest distance of this run, metres
    float maxDistanceReact = 0;       ///< best distance, following the run once beaten, metres
    bool isCheckMaxDistance = false;  ///< a stored best exists that this run has not beaten
    int maxLevelStage = 5;            ///< number of level targets
    int levelTargetDistace = 0;       ///< current level target, metres; 0 when none is left
    engine::Weak<ItemSpawner> itemSpawner;      ///< the stage's fuel cans in driving order
    engine::Weak<engine::GameObject> nextFuel;  ///< the next fuel can ahead, or none
    engine::RoutineHandle corDeadFuel;          ///< the running out-of-fuel wait, or none
    int stageId = -1;                           ///< stage raced (-1: the selected stage)
    RunEarnings earnings;                       ///< the coins this run credited, by source

    /// The player's stored nitro charges.
    int nitroCounter() const;
    /// The stage this run races, under which it is booked (best, targets, analytics, replays).
    int RunStage() const;
    /// The stage the race of the current scene races; outside a race, the selected stage.
    static int RacingStage();
    /// Stores the nitro charges.
    void nitroCounter(int value);
    /// Fuel left in the tank.
    bool isHasFuel() const { return TotalFuel > 0; }
    /// True while the out-of-fuel wait runs.
    bool isDeadFuelOnGoing() const;

    // ---- operations
    /// Adds coins to the balance, stores it at once and bounces the coin label; books what
    /// the balance took under source.
    void AddCoin(int value, CoinSource source = CoinSource::Road);
    /// How the run stands: its coins by source, the targets, whether it beat the best.
    RunResult Result() const;
    /// A fuel can taken: sets the tank to value and ends any out-of-fuel wait.
    void AddFuel(int value);
    /// The car landed on its roof: the run is lost.
    void CarDead();
    /// Fires one nitro charge if one is left.
    void Nitro();
    /// The pause button: opens "Paused".
    void OnPausePress(engine::GameObject* button);
    /// Shows the charges and enables the nitro button when some are left.
    void RefreshNitro();
    /// Shows a finished run's distance (metres) and the coin balance on the display, whatever
    /// this race drove: a watched run that stops hands the race's own end back to it.
    void ShowRunEnd(float distance, int coins);

    // ---- steps of the run
    /// Ends the drive: clock stopped, car off, warning hidden, best distance stored.
    void StopCar();
    /// Opens "GameOver" with this run's distance and the best.
    void GameOver();
    /// Wins the run once the stage length is reached.
    void CheckWin();
    /// Follows the best distance and pays the level targets reached.
    void CheckMaxDistance();
    /// Places the next level target; announces it when isAnim.
    void FindLevelDistance(bool isAnim);
    /// Shows the distance to the next fuel can; drops a can left behind.
    void NextFuelDistant();
    /// Drops the first can and looks for the next.
    void PassFuel();
    /// Takes the first can of the list as the next one.
    void CheckNextFuel();
    /// Writes metres (or nothing) into FuelTXT; its pill stands only while there is a distance.
    void ShowNextFuel(std::string metres);
    /// The tank ran dry: drive off and start the out-of-fuel wait.
    void StartFuelFinish();
    /// Ends a running out-of-fuel wait and gives the drive back; hides the warning.
    void StopFuelDead();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Starts the run before the first physics step if the first frame has not.
    void FixedUpdate() override;
    /// Shows the distance on the display.
    void Update() override;

  private:
    engine::Routine StartRun();
    void BeginRun();
    engine::Routine AnnounceFirstTarget();
    engine::Routine FollowCar();
    void StepRun();
    void ShowDistance();
    engine::Routine FuelRoutine();
    engine::Routine DeadFuelWait();
    engine::Routine NitroReset();
    ICarDrive* Car() const;
    float CarX() const;
    float DistanceBarWidth() const;
    void PlaceMarker(engine::RectTransform* marker, float distance) const;
    void PlaceBestMarker();
    void SetButtonEnabled(bool enabled);
    void ShowCoins();
    void OnCoinChange();
    bool BeatTheBest() const;

    bool runEnded_ = false;   // won or lost: nothing may end the run a second time
    int targetsThisRun_ = 0;  // targets first reached in this run
    bool runBegun_ = false;   // the first physics step has started the run
    int shownMetres_ = 0;     // the whole metres the display shows
};
