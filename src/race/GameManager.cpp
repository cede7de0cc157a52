#include "race/GameManager.h"

#include <algorithm>
#include <cmath>

#include "base/Analytics.h"
#include "base/ICarDrive.h"
#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "data/SaturatingAdd.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "race/CarController.h"
#include "race/GameOver.h"
#include "race/ItemSpawner.h"
#include "race/OrvCounterManager.h"
#include "race/OrvSliderUI.h"
#include "race/OrvWinRace.h"
#include "screens/animations/OrvAnimationButtonExtension.h"
#include "screens/kit/CountUp.h"
#include "screens/sound/AudioManager.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/OrvGameExtension.h"
#include "screens/stack/StackManager.h"

namespace {

OrvGameData& Data() {
    return *OrvGameData::Instance();
}

void LogScreen(const std::string& name) {
    OrvGameSystem::Instance()->fireBaseManager->LogScreen(name);
}

int WholeMetres(float metres) {
    return static_cast<int>(std::floor(metres));
}

}  // namespace

// ---- properties

int GameManager::nitroCounter() const {
    return Data().nitroAmount();
}

void GameManager::nitroCounter(int value) {
    Data().nitroAmount(value);
}

int GameManager::RunStage() const {
    return stageId >= 0 ? stageId : Data().stageSelect();
}

int GameManager::RacingStage() {
    const GameManager* race = InstanceIfAny();
    return race ? race->RunStage() : Data().stageSelect();
}

bool GameManager::isDeadFuelOnGoing() const {
    return IsRunning(corDeadFuel);
}

// ---- lifecycle

void GameManager::Awake() {
    if (gameObject()->isPendingDestroy()) return;  // a second copy removes itself
    // The race is a window of its own: the back key on it opens "Paused".
    StackManager::Instance()->PushWindow(gameObject());
    Coins = Data().Coin();
}

void GameManager::Start() {
    StartRoutine(StartRun());
}

void GameManager::OnEnable() {
    OrvGameData::onCoinChange.Add(this, &GameManager::OnCoinChange);
}

void GameManager::OnDisable() {
    OrvGameData::onCoinChange.Remove(this, &GameManager::OnCoinChange);
}

engine::Routine GameManager::StartRun() {
    distanceTmp = 0;
    distanceCurrent = 0;
    if (DistanceTXT) DistanceTXT->text = "0M";
    if (DitanceSlider) DitanceSlider->maxValue(levelLength);
    maxDistanceReact = Data().GetCarMaxDistance(Data().carSelect(), RunStage());
    isCheckMaxDistance = maxDistanceReact > 0;
    PlaceBestMarker();
    maxLevelStage = static_cast<int>(levelReachBonuss.size());
    RefreshNitro();
    Coins = Data().Coin();
    ShowCoins();
    co_await engine::WaitForEndOfFrame{};
    BeginRun();
}

void GameManager::FixedUpdate() {
    // At a low frame rate the first frame already runs a physics step: the run begins before it.
    if (!runBegun_) BeginRun();
}

void GameManager::BeginRun() {
    // At the end of the first frame or before the car's first physics step, whichever comes
    // first: either way no step has run yet, so the start line is where the car stands and the
    // fuel and the first target are timed from the same step at every frame rate.
    if (runBegun_) return;
    runBegun_ = true;
    player = engine().FindWithTag("Player");
    startX = CarX();
    isPlaying = true;
    StartRoutine(FuelRoutine());
    itemSpawner = engine().FindObjectOfType<ItemSpawner>();
    CheckNextFuel();
    StartRoutine(FollowCar());
    StartRoutine(AnnounceFirstTarget());
}

engine::Routine GameManager::AnnounceFirstTarget() {
    co_await engine::WaitForFixedSeconds{0.75};
    FindLevelDistance(true);
}

engine::Routine GameManager::FollowCar() {
    // Every physics step, once the car has moved: where the run stands never depends on how
    // often the race is drawn.
    while (true) {
        co_await engine::WaitForFixedUpdate{};
        if (isPlaying) StepRun();
    }
}

void GameManager::StepRun() {
    if (player) {
        distanceTmp = CarX() - startX;
        if (distanceTmp > distanceCurrent) {
            // Driving backwards never lowers the distance shown.
            distanceCurrent = distanceTmp;
            CheckMaxDistance();
            CheckWin();
        }
    }
    NextFuelDistant();
}

void GameManager::Update() {
    // The display follows the steps once per drawn frame (however many steps the frame ran).
    if (runBegun_) ShowDistance();
}

void GameManager::ShowDistance() {
    // The bar moves by the whole metre with the label: a metre is well under a pixel of it.
    const int metres = WholeMetres(distanceCurrent);
    if (metres == shownMetres_) return;
    shownMetres_ = metres;
    if (DitanceSlider) DitanceSlider->value(distanceCurrent);
    if (DistanceTXT) DistanceTXT->text = std::to_string(metres) + "M";
}

// ---- the car

ICarDrive* GameManager::Car() const {
    engine::GameObject* body = player ? player.get() : engine().FindWithTag("Player");
    return body ? body->GetComponent<ICarDrive>() : nullptr;
}

float GameManager::CarX() const {
    return player ? player->transform().position().x : startX;
}

// ---- distance, best and level targets

float GameManager::DistanceBarWidth() const {
    if (!DitanceSlider) return 0;
    auto* bar = DitanceSlider->GetComponent<engine::RectTransform>();
    return bar ? bar->Sync().width : 0;
}

void GameManager::PlaceMarker(engine::RectTransform* marker, float distance) const {
    if (!marker || levelLength <= 0) return;
    const engine::Vec2 at = marker->anchoredPosition();
    marker->SetAnchoredPosition({distance * DistanceBarWidth() / levelLength, at.y});
}

void GameManager::PlaceBestMarker() {
    if (isCheckMaxDistance) PlaceMarker(imgBestDistance.get(), maxDistanceReact);
    if (imgBestDistance)
        OrvGameExtension::SetActiveOp(imgBestDistance->gameObject(), isCheckMaxDistance);
}

void GameManager::CheckMaxDistance() {
    if (!isCheckMaxDistance) {
        maxDistanceReact = distanceCurrent;
    } else if (distanceCurrent > maxDistanceReact) {
        // From the next step on the best follows the run; it is stored when the run ends.
        if (counterManager) counterManager->ShowNewRecord();
        isCheckMaxDistance = false;
        Data().PushDataToServer();
    }
    if (levelTargetDistace >= 1 && static_cast<float>(levelTargetDistace) <= distanceCurrent) {
        const int reached = Data().GetLevelStageReactDistance(RunStage());
        Data().SetLevelStageReactDistance(RunStage(), reached + 1);
        ++targetsThisRun_;
        FindLevelDistance(false);
        const int bonus =
            reached < static_cast<int>(levelReachBonuss.size()) ? levelReachBonuss[reached] : 0;
        if (counterManager)
            counterManager->ShowLevelComplete(reached + 1, bonus, levelTargetDistace);
        Data().PushDataToServer();
    }
}

void GameManager::FindLevelDistance(bool isAnim) {
    const int reached = Data().GetLevelStageReactDistance(RunStage());
    const int count = maxLevelStage;
    // A stored count beyond this stage's targets (its bonus list got shorter) means all reached.
    if (reached >= count) {
        levelTargetDistace = 0;
    } else {
        // Single precision in this order, so every target lands on the same whole metre.
        const float target =
            levelLength * 0.9f / static_cast<float>(count) * static_cast<float>(reached + 1);
        levelTargetDistace = static_cast<int>(std::floor(target));
        PlaceMarker(imgLevelTarget.get(), static_cast<float>(levelTargetDistace));
        if (isAnim && counterManager)
            counterManager->ShowLevelTarget(reached + 1, levelTargetDistace);
    }
    if (imgLevelTarget)
        OrvGameExtension::SetActiveOp(imgLevelTarget->gameObject(), levelTargetDistace > 0);
}

// ---- ends of the run

void GameManager::CheckWin() {
    if (distanceCurrent < levelLength || runEnded_) return;
    AddCoin(winnerAwardedCoins, CoinSource::Win);
    if (player)
        if (auto* body = player->GetComponent<engine::Rigidbody2D>()) body->SetIsKinematic(true);
    StopCar();
    LogScreen("Win-Stage-" + std::to_string(RunStage()));
    if (engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen("Win", true))
        if (auto* win = screen->GetComponent<OrvWinRace>()) {
            win->SetLevelScore(winnerAwardedCoins, WholeMetres(maxDistanceReact));
            win->ShowRunEnd("txt-end-finish", BeatTheBest());
            win->ShowResult(Result());
        }
    Data().PushDataToServer();
}

void GameManager::StopCar() {
    // A target bonus still counting up on the display is the player's: paid before the clock
    // stops, which would hold its count-up until the scene goes.
    if (counterManager) counterManager->PayUnpaidBonuses();
    runEnded_ = true;
    engine().SetTimeScale(0);
    isPlaying = false;
    if (ICarDrive* car = Car()) car->StopCar();
    if (counterManager) counterManager->ForceHideFuelLow();
    if (WholeMetres(maxDistanceReact) >= 1)
        Data().SetCarMaxDistance(Data().carSelect(), RunStage(), maxDistanceReact);
}

RunResult GameManager::Result() const {
    RunResult result;
    result.earnings = earnings;
    result.targetCount = maxLevelStage;
    result.targetsReached = std::min(Data().GetLevelStageReactDistance(RunStage()), maxLevelStage);
    result.targetsThisRun = targetsThisRun_;
    result.newBest = BeatTheBest();
    return result;
}

bool GameManager::BeatTheBest() const {
    // The best follows the run once it is beaten, or from the start when none was stored.
    return !isCheckMaxDistance && WholeMetres(distanceCurrent) >= 1;
}

void GameManager::GameOver() {
    if (engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen("GameOver", true))
        if (auto* lost = screen->GetComponent<::GameOver>()) {
            lost->SetLevelScore(WholeMetres(distanceCurrent), WholeMetres(maxDistanceReact));
            lost->ShowRunEnd(isHasFuel() ? "txt-end-roof" : "txt-end-fuel", BeatTheBest());
            lost->ShowResult(Result());
        }
    Data().PushDataToServer();
}

void GameManager::CarDead() {
    if (runEnded_) return;  // a run ends once, however many ways it meets its end
    StopCar();
    LogScreen("Lost-Stage-" + std::to_string(RunStage()) + "-FailedDown");
    GameOver();
}

// ---- fuel

engine::Routine GameManager::FuelRoutine() {
    const float alertLevel = TotalFuel * 0.1f;
    while (true) {
        co_await engine::WaitForFixedSeconds{FuelTime};
        TotalFuel -= FuelVal;
        if (FuelSlider) FuelSlider->value(TotalFuel);
        if (TotalFuel <= 0) {
            if (!isDeadFuelOnGoing()) StartFuelFinish();
        } else if (!isDeadFuelOnGoing() && TotalFuel <= alertLevel) {
            if (counterManager) counterManager->ShowFuelLow();
        }
    }
}

void GameManager::StartFuelFinish() {
    StopFuelDead();
    corDeadFuel = StartRoutine(DeadFuelWait());
    if (ICarDrive* car = Car()) car->StopCar();  // the car rolls on without drive
}

engine::Routine GameManager::DeadFuelWait() {
    co_await engine::WaitForFixedSeconds{3};
    if (TotalFuel <= 0 && !runEnded_) {
        StopCar();
        LogScreen("Lost-Stage-" + std::to_string(RunStage()) + "-OutOfFuel");
        GameOver();
    }
    corDeadFuel = {};
}

void GameManager::StopFuelDead() {
    if (isDeadFuelOnGoing()) {
        StopRoutine(corDeadFuel);
        if (ICarDrive* car = Car()) car->ResuameCar();
    }
    corDeadFuel = {};
    if (counterManager) counterManager->HideFuelLow();
}

void GameManager::AddFuel(int value) {
    AudioManager::Instance()->PlayCoinSound();
    TotalFuel = static_cast<float>(value);
    StopFuelDead();
    PassFuel();
    Data().PushDataToServer();
}

void GameManager::NextFuelDistant() {
    engine::GameObject* can = nextFuel.get();
    if (!can || !player) {
        ShowNextFuel("");
        return;
    }
    const float ahead = can->transform().position().x - CarX();
    if (ahead >= 0 && ahead <= 120) {
        ShowNextFuel(std::to_string(WholeMetres(ahead)) + "m");
        return;
    }
    if (ahead < -5) PassFuel();  // left behind without being taken
    ShowNextFuel("");
}

void GameManager::PassFuel() {
    if (itemSpawner) itemSpawner->RemoveFirst();
    CheckNextFuel();
    ShowNextFuel("");
}

void GameManager::ShowNextFuel(std::string metres) {
    if (NextFuelPill) NextFuelPill->SetActive(!metres.empty());
    if (FuelTXT) FuelTXT->text = std::move(metres);
}

void GameManager::CheckNextFuel() {
    nextFuel = itemSpawner ? itemSpawner->FirstItemNearly() : nullptr;
}

// ---- coins

void GameManager::ShowRunEnd(float distance, int coins) {
    distanceCurrent = distance;
    ShowDistance();
    Coins = coins;
    ShowCoins();
}

void GameManager::OnCoinChange() {
    // While the race runs every coin comes through AddCoin; once it has ended the end screens
    // pay (a video) and spend (the next stage), and the counter shows them arrive.
    if (!runEnded_) return;
    const int before = Coins;
    Coins = Data().Coin();
    if (CoinTXT) kit::CountUp::On(CoinTXT.get())->Run(before, Coins);
}

void GameManager::ShowCoins() {
    if (CoinTXT) CoinTXT->text = std::to_string(Coins);
}

void GameManager::AddCoin(int value, CoinSource source) {
    // The bounce runs on real time, so it also plays once the run has stopped the clock.
    if (CoinTXT)
        OrvAnimationButtonExtension::DoBounceUpDownIgnoreTimeScale(CoinTXT->gameObject(), {});
    AudioManager::Instance()->PlayCoinSound();
    const int before = Coins;
    Coins = SaturatingAdd(Coins, value);
    earnings.Add(source, Coins - before);
    ShowCoins();
    Data().Coin(Coins);
}

// ---- nitro

void GameManager::SetButtonEnabled(bool enabled) {
    if (btNitro) btNitro->interactable = enabled;
}

void GameManager::RefreshNitro() {
    const int charges = nitroCounter();
    SetButtonEnabled(charges > 0);
    if (lblNitroCounter) lblNitroCounter->text = std::to_string(charges);
}

void GameManager::Nitro() {
    if (nitroCounter() <= 0) return;
    // The keyboard and the controller reach here too: a charge still burning (button disabled)
    // cannot be followed by the next one.
    if (btNitro && !btNitro->interactable) return;
    // While a replay drives, only its recorded pushes get here with its leave; a live press
    // must not spend a charge the replay will need.
    engine::GameObject* body = player ? player.get() : engine().FindWithTag("Player");
    const CarController* controller = body ? body->GetComponent<CarController>() : nullptr;
    if (controller && controller->driveTap && !controller->driveTap->AllowsNitro()) return;
    if (ICarDrive* car = Car()) car->Nitro();
    SetButtonEnabled(false);
    const int left = nitroCounter() - 1;
    nitroCounter(left);
    if (lblNitroCounter) lblNitroCounter->text = std::to_string(left);
    if (animNitro) animNitro->Play("nitro_use");
    StartRoutine(NitroReset());
    LogScreen("BT-Nitro");
    Data().PushDataToServer();
}

engine::Routine GameManager::NitroReset() {
    co_await engine::WaitForFixedSeconds{4};
    if (animNitro) animNitro->Play("nitro_reset");
    co_await engine::WaitForFixedSeconds{0.5};
    if (nitroCounter() > 0) SetButtonEnabled(true);
}

// ---- pause

void GameManager::OnPausePress(engine::GameObject* button) {
    const bool granted = PressButton(button, input_locks::kTap, ButtonBounce::Short, [] {
        StackManager::Instance()->SpawnUIScreen("Paused", true);
        Data().PushDataToServer();
    });
    if (granted) LogScreen("BT-Paused");
}
