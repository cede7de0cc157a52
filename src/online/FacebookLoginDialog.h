// The simulated Facebook's login dialog in a window: a panel drawn by the game over everything
// (its canvas sorts above every screen), asking "Continue as NAME" or "Cancel". The player's
// button decides; the dialog then removes itself. It survives scene loads while it is open.
// Buttons: "BtnFacebookContinue", "BtnFacebookCancel".
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class FacebookLoginDialog : public engine::Component {
  public:
    /// Above every canvas of the game's screens.
    static constexpr int kSortingOrder = 30000;

    /// Opens the dialog for the player called name; decide gets true for continue, false for
    /// cancel, once.
    static FacebookLoginDialog* Open(engine::Engine& engine, const std::string& name,
                                     std::function<void(bool proceed)> decide);

    /// Answers proceed and closes the dialog (the buttons call it).
    void Decide(bool proceed);

  private:
    void Build(const std::string& name);
    engine::GameObject* MakeButton(engine::GameObject* parent, const char* objectName,
                                   const std::string& caption, float y, bool primary);

    std::function<void(bool)> decide_;
};
