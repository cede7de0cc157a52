// The screen over a run being watched, "WatchReplay": the race shows beneath it as it was
// raced (camera, display and sounds), a tag at the top says that this is the run being
// watched, and the screen takes every touch, so the pedals, the nitro and the pause button
// beneath are out of reach. Its close button (where the pause button is) and the back key
// close it through the stack, which ends the watch: the run's end screen comes at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class WatchReplayScreen : public engine::Component {
  public:
    /// Close: the stack closes the screen, and the watch ends.
    void OnCloseButtonPressed(engine::GameObject* button);
};
