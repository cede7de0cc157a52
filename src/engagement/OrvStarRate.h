// One star button of the rating screen: its number (1 to 5) and its picture, lit yellow or
// unlit white.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class Image;
}

class OrvStarRate : public engine::Component {
  public:
    /// The tint of a lit star.
    static constexpr engine::Color LIT{1, 0.9215686f, 0.0156863f, 1};
    /// The tint of an unlit star.
    static constexpr engine::Color UNLIT{1, 1, 1, 1};

    /// The star's number, 1 to 5 (set in the template).
    int starIndex = 1;
    /// The star's picture; taken from the same object when the star first runs or is lit.
    engine::Weak<engine::Image> image;

    /// Shows picture tinted yellow.
    void ApplyEnable(const engine::UiSprite& picture);
    /// Shows picture tinted white.
    void ApplyDisable(const engine::UiSprite& picture);

    void Start() override;

  private:
    void Apply(const engine::UiSprite& picture, engine::Color tint);
    engine::Image* TakeImage();
};
