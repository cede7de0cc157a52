// The popup "Quit-Confirm-Game" that the back key opens on the home screen: stay or quit.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class QuitconfirmGame : public engine::Component {
  public:
    /// Closes the popup.
    void OnStayButtonPressed(engine::GameObject* button);
    /// Quits the app and closes the popup.
    void OnQuitButtonPressed(engine::GameObject* button);
};
