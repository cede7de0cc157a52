// The settings screen's ghost switch, "BtnGhost": whether a race shows the best run of the car
// on the stage driving beside the player. Stored as the sound and music switches are, inverted
// ("isGhostEnabled" 0 means on), so a fresh install has ghosts on. The icon shows the state as
// theirs do (the on picture, or the off picture faded to 0.55).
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

class GhostButton : public engine::Component {
  public:
    /// The stored setting's key.
    static constexpr const char* kGhostKey = "isGhostEnabled";
    /// True unless the player switched ghosts off.
    static bool GhostsEnabled();

    /// The button.
    engine::Weak<engine::Button> btnGhost;
    /// The icon picture.
    engine::Weak<engine::Image> btnGhostImage;
    /// The icon while ghosts are on.
    engine::UiSprite ghostOnSprite;
    /// The icon while ghosts are off.
    engine::UiSprite ghostOffSprite;
    /// The icon tint; its alpha becomes 1 when on and 0.55 when off.
    engine::Color color{1, 1, 1, 1};

    /// Press: the click, the short bounce, then the switch flips, is stored and shows.
    void DoGhostPress(engine::GameObject* button);

    void OnEnable() override;

  private:
    void Apply(bool on);
};
