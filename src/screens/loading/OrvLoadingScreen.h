// The component of the app's first scene. It brings the locator with every service and the
// player's data up, runs the version check, and then, with a network, waits (polling once a
// second) until the Facebook platform reports itself initialised and pulls the player's record
// from the game server; either end of the pull, or no network at all, loads "Home", once. The
// loading picture then fades out over the home scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class OrvFadeLoading;
class OrvGameData;
class OrvGameSystem;

class OrvLoadingScreen : public engine::Component {
  public:
    /// The locator.
    engine::Weak<OrvGameSystem> gameSystem;
    /// The player data store.
    engine::Weak<OrvGameData> gameData;
    /// True once "Home" has been asked for: it is asked for only once.
    bool isPullingComplete = false;
    /// The overlay that fades out over the next scene (set in the scene; none: a plain cut).
    engine::Weak<OrvFadeLoading> fadeLoading;

    /// The pull ended well.
    void onCompleted();
    /// The pull failed; the game goes on with the local data.
    void onFialed();
    /// Loads "Home" the first time it is called; later calls do nothing.
    void PullFromServerCompleted();
    /// Polls once a second (game time) until there is no network (then "Home") or the Facebook
    /// platform is initialised (then the pull).
    engine::Routine WaitingFacebookInitialize();

    void OnEnable() override;
    void OnDestroy() override;

  private:
    void StartSequence();
    void Unsubscribe();
    bool started_ = false;
};
