// Pauses a running race when the window loses the focus or is minimised: "Paused" opens as
// the pause button opens it (the record goes to the server as well), and it stays open until
// the player resumes; getting the focus back resumes nothing. A run played back from its
// recording never pauses: it plays on as it was raced.
#pragma once

#include "engine/core/Component.h"

class FocusPause : public engine::Component {
  public:
    /// Opens "Paused" over the race when the race itself is the front screen and the player
    /// drives it.
    void PauseRace();

    void Update() override;
};
