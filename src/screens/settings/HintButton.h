// The settings screen's tips switch, "BtnHint": on while the next race is to show the driving
// tips. A race that shows them turns it off; switching it on shows them again at the next race.
// The icon shows the state as the other switches do.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class HintButton : public engine::Component {
  public:
    /// The icon picture.
    engine::Weak<engine::Image> btnHintImage;
    /// The icon while the tips are due.
    engine::UiSprite hintOnSprite;
    /// The icon once they have been shown.
    engine::UiSprite hintOffSprite;
    /// The icon tint; its alpha becomes 1 when on and 0.55 when off.
    engine::Color color{1, 1, 1, 1};

    /// Press: the click, the short bounce, then the switch flips, is stored and shows.
    void DoHintPress(engine::GameObject* button);

    void OnEnable() override;

  private:
    void Apply(bool on);
};
