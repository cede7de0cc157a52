// The settings screen "Settings", opened from the home screen: rate the game, pick a language,
// write to support, the music and sound switches, and close. The ad banner stays hidden while
// it is open.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class Settings : public engine::Component {
  public:
    /// Opens the rating screen (its counter untouched).
    void OnRateButtonPressed(engine::GameObject* button);
    /// Closes the screen by the back-key rule of the stack.
    void OnCloseButtonPressed(engine::GameObject* button);
    /// Opens "SelectLanguage" on the stack.
    void OnSelectLanguageButtonPressed(engine::GameObject* button);
    /// Opens "Controls" on the stack: the race's keys and controller buttons.
    void OnControlsButtonPressed(engine::GameObject* button);
    /// Composes a support mail "Feedback on " + the game's title in the current language.
    void OnSupportButtonPressed(engine::GameObject* button);

    void OnEnable() override;
    void OnDisable() override;
};
