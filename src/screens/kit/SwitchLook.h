// How a switch button reads on or off at a glance: its face in its own colour when on and
// grey when off, and a small tag on its lower edge saying "ON" or "OFF" in the player's
// language. Added to a kit button; the switch's own code shows the state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace kit {

class SwitchLook : public engine::Component {
  public:
    /// The button's face and the lip under it.
    engine::Weak<engine::Image> face;
    engine::Weak<engine::Image> lip;
    /// The face's colour when on (the button's own).
    engine::Color onColor;
    /// The tag's back, and its two captions ("txt-on", "txt-off").
    engine::Weak<engine::Image> tagBack;
    engine::Weak<engine::GameObject> tagOn;
    engine::Weak<engine::GameObject> tagOff;

    /// Shows the switch on or off.
    void Show(bool on);
    /// True when it last showed on.
    bool shownOn() const { return on_; }

  private:
    bool on_ = true;
};

/// Gives a kit button the switch look (its colour kept as the on colour); shown on.
SwitchLook* MakeSwitchLook(engine::Button* button);

}  // namespace kit
