// The settings screen's sound switch: its icon shows whether sound effects are on (full colour)
// or off (the off picture, faded to 0.55). The switch flips before the click plays, so the click
// is heard only when the press turned sound on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class SoundButton : public engine::Component {
  public:
    /// The button.
    engine::Weak<engine::Button> btnSound;
    /// The icon picture.
    engine::Weak<engine::Image> btnSoundImage;
    /// The icon while sound is on.
    engine::UiSprite soundOnSprite;
    /// The icon while sound is off.
    engine::UiSprite soundOffSprite;
    /// The icon tint; its alpha becomes 1 when on and 0.55 when off.
    engine::Color color{1, 1, 1, 1};

    /// Press: the sound switch flips, the click plays (if sound is now on), the short bounce,
    /// then the icon shows the new state.
    void DoMusicPress(engine::GameObject* button);

    void OnEnable() override;

  private:
    void Apply(bool on);
};
