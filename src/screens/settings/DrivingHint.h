// The driving tips over a player's first race: what the two pedals do, each with the keys that
// work it (the player's own bindings), what they do in the air and the nitro's keys. Shown
// once: the race that shows them stores "DrivingHintShown" = 1, and the settings' tips switch
// sets it back to 0 so that the next race shows them again. They go after a few seconds of
// racing, stand aside while the race's clock is stopped (a pause, the end of the run), take no
// touches, and a run being watched shows none and stores nothing.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/InputBindings.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class DrivingHint : public engine::Component {
  public:
    /// The stored setting: 1 once the tips have been shown.
    static constexpr const char* kShownKey = "DrivingHintShown";
    /// True while the next race is to show the tips.
    static bool Due();
    /// Makes the next race show the tips (true) or not (false).
    static void ShowNextRace(bool show);
    /// The keys of an action as the tips write them ("RIGHT / D"), "-" with none.
    static std::string KeysOf(const engine::InputBindings& bindings, engine::InputAction action);

    /// The tips, hidden unless due.
    engine::Weak<engine::GameObject> panel;
    /// The gas, brake and nitro keys.
    engine::Weak<engine::Text> lblGasKeys, lblBrakeKeys, lblNitroKeys;
    /// How long the tips stay, seconds of game time (a pause holds them).
    float seconds = 8;
    /// How long they take to fade out, seconds of game time.
    float fadeSeconds = 0.5f;

    void Start() override;
    void Update() override;

  private:
    void Show();
    void FillKeys();
    float left_ = 0;
    bool fading_ = false;
};
