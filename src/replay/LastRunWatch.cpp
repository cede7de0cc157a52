#include "replay/LastRunWatch.h"

#include "base/OrvGameSystem.h"
#include "base/ServiceMakers.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "race/CarController.h"
#include "race/GameManager.h"
#include "race/GameOver.h"
#include "race/OrvWinRace.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplaySetup.h"
#include "replay/SharedReplays.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/sound/BackgroundMusic.h"
#include "screens/stack/StackManager.h"

namespace replay {

namespace {

const std::string kOverlay = "WatchReplay";

bool IsEndScreen(const engine::GameObject* screen) {
    return screen && (screen->name == "GameOver" || screen->name == "Win");
}

std::string TextOf(const engine::Weak<engine::Text>& label) {
    return label ? label->text : std::string();
}

void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// A store that holds every setting of from, as it is now.
std::unique_ptr<platform::Settings> CopyOf(const platform::Settings& from) {
    auto copy = std::make_unique<platform::Settings>(":memory:");
    for (const platform::StoredSetting& s : from.Dump()) {
        // Each setting is written through the setter of its own kind, so it keeps its type in the
        // copy.
        switch (s.kind) {
            case platform::StoredSetting::Kind::Int:
                copy->SetInt(s.key, s.intValue);
                break;
            case platform::StoredSetting::Kind::Float:
                copy->SetFloat(s.key, static_cast<float>(s.floatValue));
                break;
            case platform::StoredSetting::Kind::Text:
                copy->SetString(s.key, s.text);
                break;
        }
    }
    return copy;
}

}  // namespace

LastRunWatch::LastRunWatch(ReplayRecorder& recorder) : recorder_(recorder) {}

LastRunWatch::~LastRunWatch() {
    // The engine's objects may be gone by now: only the stored settings are given back here
    // (the game calls Stop before it closes).
    if (scratch_ && platform::Services::HasCurrent())
        platform::Services::Current().SetScratchSettings(nullptr);
}

void LastRunWatch::Unsent::LogScreen(const std::string& name) {
    platform::Log::Debug("LogScreen: " + name + " (a watched run: not sent)");
}

// ---- starting

bool LastRunWatch::CanWatchLastRun() const {
    if (phase_ != Phase::Off) return true;  // the watched run itself
    // A run still being recorded counts too, so this can be true before there is anything to
    // watch; WatchLastRun then declines with a log line.
    return recorder_.recording() || recorder_.finishedHere();
}

void LastRunWatch::WatchLastRun() {
    if (phase_ == Phase::Loading || phase_ == Phase::Playing) return;
    engine::Engine& engine = engine::Engine::Current();
    if (phase_ == Phase::Off) {
        if (!recorder_.finishedHere()) {
            platform::Log::Debug("Replays: the run has not ended yet; nothing to watch");
            return;
        }
        run_ = recorder_.run();
        // The screen the watch was asked from, with its figures.
        engine::GameObject* top = StackManager::Instance()->PeekWindow();
        const GameOver* screen = top ? top->GetComponent<GameOver>() : nullptr;
        endScreen_ = {};
        endScreen_.name = IsEndScreen(top) ? top->name : "GameOver";
        if (screen) {
            endScreen_.score = TextOf(screen->txtScore);
            endScreen_.best = TextOf(screen->txtBestScore);
            endScreen_.runEnd = TextOf(screen->txtRunEnd);
            endScreen_.result = screen->result();
        }
    }
    const std::string scene = StageScene(run_.setup.stage);
    if (!engine.HasScene(scene)) {
        platform::Log::Debug("Replays: this game has no stage " + std::to_string(run_.setup.stage) +
                             " to watch the run on");
        return;
    }
    platform::Log::Debug("Replays: watching " + Describe(run_.setup, run_.outcome));
    phase_ = Phase::Loading;
    recorder_.Hold(true);
    engine::Time::SetTimeScale(1);
    engine.LoadScene(scene);
    BackgroundMusic::Instance()->StartBGMusic();
}

// The race's scene is gone and the watched one is about to be built: from here on its stores
// are the scratch ones.
void LastRunWatch::Begin() {
    platform::Services& services = platform::Services::Current();
    scratch_ = CopyOf(services.settings());
    services.SetScratchSettings(scratch_.get());
    SeedProgress(run_.setup);
    OrvGameData* data = OrvGameData::Instance();
    dataModel_ = data->dataModel;
    data->holdServerPushes = true;
    OrvGameSystem* system = OrvGameSystem::Instance();
    analytics_ = system->fireBaseManager;
    system->fireBaseManager = &unsent_;
    player_ = std::make_unique<ReplayPlayer>(run_);
    speed_.emplace(run_);
    buttonHeld_ = false;
    heldSince_ = -1;
    shownSpeed_ = 1;
    overlay_ = nullptr;
    overlayShown_ = false;
    phase_ = Phase::Playing;
}

// ---- while it plays

void LastRunWatch::PollEvents(engine::Engine& engine) {
    if (phase_ != Phase::Playing) return;
    player_->PollEvents(engine);
    if (!overlayShown_ && GameManager::InstanceIfAny()) {
        overlay_ = StackManager::Instance()->SpawnUIScreen(kOverlay, true);
        overlayShown_ = true;
    }
    SetSpeed(engine);
}

// Before the frame's clock moves: the steps it runs follow the speed set here. A clock that
// stands still (the run has ended) is left standing.
void LastRunWatch::SetSpeed(engine::Engine& engine) {
    const engine::Input* keys = engine::Input::Of(engine);
    const bool held = buttonHeld_ || (keys && keys->GetAction(engine::InputAction::Gas)) ||
                      (keys && keys->controller().connected && keys->controller().gas > 0.5f);
    const double now = engine.time().realtimeSinceStartup;
    if (!held) {
        heldSince_ = -1;
    } else if (heldSince_ < 0) {
        heldSince_ = now;
    }
    const double heldFor = held ? now - heldSince_ : -1;
    const GameManager* race = GameManager::InstanceIfAny();
    if (!race || !race->isPlaying || player_->outcome() || engine.time().timeScale == 0) return;
    shownSpeed_ = speed_->Scale(player_->stepsPlayed(), heldFor);
    engine.SetTimeScale(shownSpeed_);
}

std::string LastRunWatch::SaveWatchedRun() {
    if (phase_ == Phase::Off) return {};
    const auto& localized = [](const std::string& tag) {
        return LocalizationManager::Instance()->GetLocalizedTextForTag(tag);
    };
    const std::string dir = SharedReplaysDir(platform::Services::Current().dataDir());
    std::string error;
    if (const auto path = SaveSharedReplay(dir, run_, error)) {
        platform::Log::Debug("Replays: saved the run for sharing at " + *path);
        return localized("txt-replay-saved") + "\n" + *path;
    }
    platform::Log::Debug("Replays: the run could not be saved: " + error);
    return localized("txt-replay-not-saved") + "\n" + error;
}

void LastRunWatch::AfterFixedStep(engine::Engine& engine) {
    if (phase_ == Phase::Playing) player_->AfterFixedStep(engine);
}

void LastRunWatch::Pump(engine::Engine& engine) {
    if (phase_ != Phase::Playing) return;
    player_->Pump(engine);
    // The outcome is looked at first, so a run that ends in the same frame as its overlay closes
    // counts as watched to the end.
    if (const auto& played = player_->outcome()) {
        // A race's per-frame counts can come out otherwise at another frame phase; the
        // figures shown at the end are the race's own either way.
        const Outcome& raced = run_.outcome;
        platform::Log::Debug("Replays: watched to the end: " + Describe(run_.setup, *played) +
                             (player_->Reproduced()
                                  ? ", as raced"
                                  : ", not as raced (" + std::to_string(played->coinsEarned) +
                                        " coins, step " + std::to_string(played->endStep) +
                                        "; raced " + std::to_string(raced.coinsEarned) +
                                        " coins, step " + std::to_string(raced.endStep) + ")"));
        End(engine);
    } else if (overlayShown_ && !overlay_) {
        // Stop must precede the log line, which reads an outcome that was still empty a moment
        // ago.
        player_->Stop();  // the player closed the watch
        platform::Log::Debug("Replays: the watch was left at step " +
                             std::to_string(player_->outcome()->endStep) + " of " +
                             std::to_string(run_.outcome.endStep));
        End(engine);
    }
}

// ---- the end

void LastRunWatch::End(engine::Engine& engine) {
    // A run cut short stops here as a race ends, still on the scratch stores, and its car is
    // held where it is: once the stores are the player's again, nothing of the watched race
    // may move on into a coin.
    if (GameManager* race = GameManager::InstanceIfAny(); race && race->isPlaying) {
        race->StopCar();
        if (const CarController* car = player_->car()) {
            for (const engine::GameObject* part :
                 {car->gameObject(), car->backWheel.get(), car->frontWheel.get()})
                if (auto* body = part ? part->GetComponent<engine::Rigidbody2D>() : nullptr)
                    body->SetIsKinematic(true);
        }
    }
    engine::Time::SetTimeScale(0);
    Restore();
    phase_ = Phase::Ended;
    shownSpeed_ = 1;
    buttonHeld_ = false;
    if (overlay_) engine.Destroy(overlay_.get());
    ShowEndScreen(engine);
}

void LastRunWatch::ShowEndScreen(engine::Engine& engine) {
    StackManager* stack = StackManager::Instance();
    engine::GameObject* top = stack->PeekWindow();
    if (IsEndScreen(top) && top->name != endScreen_.name) {
        engine.Destroy(top);  // the watch came out otherwise than the race: the race's counts
        stack->PopWindow();
        top = nullptr;
    }
    if (!top || top->name != endScreen_.name) top = stack->SpawnUIScreen(endScreen_.name, true);
    if (GameOver* screen = top ? top->GetComponent<GameOver>() : nullptr) {
        SetText(screen->txtScore, endScreen_.score);
        SetText(screen->txtBestScore, endScreen_.best);
        SetText(screen->txtRunEnd, endScreen_.runEnd);
        screen->ShowResult(endScreen_.result);
        // The way on follows the player's own balance, not the watch's.
        if (auto* win = dynamic_cast<OrvWinRace*>(screen)) win->ShowNextStage();
    }
    // The display behind the results shows the race's end too, not where the watch stopped.
    if (GameManager* race = GameManager::InstanceIfAny())
        race->ShowRunEnd(run_.outcome.distance, OrvGameData::Instance()->Coin());
}

void LastRunWatch::Restore() {
    // scratch_ marks that the stores are switched. A second call, such as Stop after End, returns
    // here and cannot overwrite newer data.
    if (!scratch_) return;
    // The services hold a plain pointer to the scratch store, so it is withdrawn before the store
    // is destroyed.
    if (platform::Services::HasCurrent()) platform::Services::Current().SetScratchSettings(nullptr);
    scratch_.reset();
    if (OrvGameData* data = OrvGameData::InstanceIfAny()) {
        if (dataModel_) data->dataModel = std::move(*dataModel_);
        data->holdServerPushes = false;
    }
    dataModel_.reset();
    // The saved analytics are put back only if unsent_ is still in place; a service set by someone
    // else meanwhile stays.
    if (OrvGameSystem* system = OrvGameSystem::InstanceIfAny();
        system && system->fireBaseManager == &unsent_)
        system->fireBaseManager = analytics_;
    analytics_ = nullptr;
}

void LastRunWatch::Stop() {
    if (player_) player_->Stop();
    Restore();
}

// Unloading drives the phases. In Loading the scene going away is the old race, so the watch
// begins. In Playing the watched scene was left without End, so the stores are restored here
// before the shared cleanup; in Ended only the cleanup remains, which also releases the recorder.
void LastRunWatch::OnSceneUnloaded(engine::Engine& engine) {
    switch (phase_) {
        case Phase::Loading:
            Begin();
            break;
        case Phase::Playing:
            player_->OnSceneUnloaded(engine);
            Restore();
            [[fallthrough]];
        case Phase::Ended:
            phase_ = Phase::Off;
            player_.reset();
            recorder_.Hold(false);
            break;
        case Phase::Off:
            break;
    }
}

void InstallReplayServices(ServiceMakers& makers, LastRunWatch& watch) {
    makers.Set(ServiceRow::replays,
               [&watch](OrvGameSystem& system) { system.raceReplays = &watch; });
}

}  // namespace replay
