// Holds the canvas every spawned screen is placed under, and quits the app.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

class GameController : public engine::Singleton<GameController> {
  public:
    /// The scene's user-interface canvas; screens spawned by the stack go under it.
    engine::Weak<engine::GameObject> UICanvas;
    /// The block-puzzle variant; unused by the racing flow.
    static inline int gameMode = 0;

    /// Quits the app half a second from now.
    void QuitGame();
    /// Quits the app.
    void QuitGameWithDelay();
};
