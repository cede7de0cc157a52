// The screen over a run being watched, "WatchReplay": the race shows beneath it as it was
// raced (camera, display and sounds), a tag at the top says that this is the run being
// watched, and the screen takes every touch, so the pedals, the nitro and the pause button
// beneath are out of reach. Its close button (where the pause button is) and the back key
// close it through the stack, which ends the watch: the run's end screen comes at once.
// Where the gas pedal is, a fast-forward button plays the run faster while it is held (its
// label says how much faster), and a save button keeps a copy of the run for sharing and says
// where it went.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class WatchReplayScreen : public engine::Component {
  public:
    /// Shows the speed of the watch ("2×", "4×"; empty at the speed raced).
    engine::Weak<engine::Text> lblWatchSpeed;
    /// The note that says where the saved run went; its object is hidden until a save.
    engine::Weak<engine::Text> lblSaved;

    /// Close: the stack closes the screen, and the watch ends.
    void OnCloseButtonPressed(engine::GameObject* button);
    /// The fast-forward is pressed or let go.
    void OnFastForward(bool held);
    /// Save: the run is copied where the player can share it, and the note says where.
    void OnSaveButtonPressed(engine::GameObject* button);

    void Update() override;
    void OnDisable() override;

    /// The label of a watch playing speed times as fast as raced: "" at 1, else "2×".
    static std::string SpeedText(float speed);
};
