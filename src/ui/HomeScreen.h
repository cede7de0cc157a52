// The home screen of the scene "Home": the bottom entry of the screen stack while the scene is
// loaded, and the way into a race.
#pragma once

#include "ui/UIScreen.h"

namespace engine {
class GameObject;
}

class HomeScreen : public UIScreen {
public:
    /// The start button: locks input for 2 s, then starts the selected stage.
    void OnPlayButton(engine::GameObject* button);
    /// Counts a game, logs the start and loads "Level" + level.
    void LoadGameMode(int level);
};
