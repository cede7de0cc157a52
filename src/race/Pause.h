// A plain pause menu that lives in the stage scene itself (no screen stack): pausing stops
// the clock and the car and shows the menu; resume gives both back; retry reloads the stage
// without counting a game; exit goes home with a "Please Wait ..." note on the menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class Pause : public engine::Component {
  public:
    /// The menu shown while paused.
    engine::Weak<engine::GameObject> PauseMen;
    /// The note shown while the home scene loads.
    engine::Weak<engine::Text> loadingText;

    /// Clock stopped, menu shown, car's drive off.
    void Pausing();
    /// Clock running, menu hidden, car's drive on.
    void Resume();
    /// The stage again, by the active scene's name; no game is counted.
    void Retry();
    /// "Please Wait ..." and the scene "Home".
    void Exit();
};
