// Watching the run just finished inside the running game, from its end screen ("watch"): the
// stage loads again with the car set-up the run started from, and the run drives itself as it
// was raced, with the race's camera, display and sounds. For the whole watch the race's stores
// point at a scratch copy of the stored settings (seeded with the run's start set-up), its
// pushes to the game server are held, analytics events are not sent and no run is recorded:
// the player's progress is exactly as it was before. Live pedals, nitro and pushes reach
// nothing; the screen "WatchReplay" over the race says that this is the run being watched.
//
// The watch ends when the run ends as it did, or at once when the player closes that screen
// (its close button or the back key). Either way the stores come back first, and the player
// is where they were: on the run's end screen ("GameOver" or "Win", with the run's figures),
// with its buttons acting for real (the video coins are real coins). A player who watches a
// replay from the results wants the results back, to race again, go home or watch again,
// rather than to be sent home. The end screen of a watched run asks for no interstitial.
// The seconds before the player first drove go by in a blink, and a held fast-forward (the
// overlay's button, or the gas key held) plays the run twice, then four times as fast: the
// physics steps are the same, so the run still ends as raced. The watched run can be saved
// for sharing (SharedReplays.h).
// Writes "Replays: watching stage 0, car 2, won at 3700.2 m" when a watch starts.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Analytics.h"
#include "base/RaceReplays.h"
#include "data/OrvData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "engine/core/Object.h"
#include "race/RunEarnings.h"
#include "replay/ReplayFile.h"
#include "replay/WatchSpeed.h"

namespace platform {
class Settings;
}
class ServiceMakers;

namespace replay {

class ReplayPlayer;
class ReplayRecorder;

class LastRunWatch : public engine::EngineModule, public RaceReplays {
  public:
    explicit LastRunWatch(ReplayRecorder& recorder);
    ~LastRunWatch() override;

    bool CanWatchLastRun() const override;
    void WatchLastRun() override;
    bool ShowingReplay() const override { return phase_ != Phase::Off; }
    void HoldFastForward(bool held) override { buttonHeld_ = held; }
    float WatchSpeedShown() const override { return shownSpeed_; }
    std::string SaveWatchedRun() override;

    void PollEvents(engine::Engine& engine) override;
    void Pump(engine::Engine& engine) override;
    void AfterFixedStep(engine::Engine& engine) override;
    void OnSceneUnloaded(engine::Engine& engine) override;

    /// Ends a watch still playing, the stores first (the game is closing).
    void Stop();
    /// True while the run is being played (not before its scene is up, not after its end).
    bool playing() const { return phase_ == Phase::Playing; }
    /// The playback of the watch, while there is one.
    const ReplayPlayer* player() const { return player_.get(); }

  private:
    enum class Phase { Off, Loading, Playing, Ended };

    // What the end screen showed when the watch began, to show it again at its end.
    struct EndScreen {
        std::string name;  // "GameOver" or "Win"
        std::string score, best, runEnd;
        RunResult result;  // the run's coins and targets
    };

    // Analytics while a run is watched: the debug line, and nothing sent.
    class Unsent : public Analytics {
      public:
        void LogScreen(const std::string& name) override;
    };

    void Begin();
    void End(engine::Engine& engine);
    void Restore();
    void ShowEndScreen(engine::Engine& engine);
    void SetSpeed(engine::Engine& engine);

    ReplayRecorder& recorder_;
    Phase phase_ = Phase::Off;
    Replay run_;
    EndScreen endScreen_;
    std::unique_ptr<ReplayPlayer> player_;
    engine::Weak<engine::GameObject> overlay_;
    bool overlayShown_ = false;
    // Kept aside for the watch.
    std::unique_ptr<platform::Settings> scratch_;
    std::optional<OrvData> dataModel_;
    Analytics* analytics_ = nullptr;
    Unsent unsent_;
    // The speed of the watch.
    std::optional<WatchSpeed> speed_;
    bool buttonHeld_ = false;
    double heldSince_ = -1;  // real time the fast-forward was first held; below 0 let go
    float shownSpeed_ = 1;
};

/// Fills the locator's replays row with watch.
void InstallReplayServices(ServiceMakers& makers, LastRunWatch& watch);

}  // namespace replay
