// The settings screen's music switch: its icon shows whether background music is on (full
// colour) or off (the off picture, faded to 0.55), and follows every change of the switch.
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

class MusicButton : public engine::Component {
  public:
    /// The button.
    engine::Weak<engine::Button> btnMusic;
    /// The icon picture.
    engine::Weak<engine::Image> btnMusicImage;
    /// The icon while music is on.
    engine::UiSprite musicOnSprite;
    /// The icon while music is off.
    engine::UiSprite musicOffSprite;
    /// The icon tint; its alpha becomes 1 when on and 0.55 when off.
    engine::Color color{1, 1, 1, 1};

    /// Press: the click, the short bounce, then the music switch flips.
    void DoMusicPress(engine::GameObject* button);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply(bool on);
};
