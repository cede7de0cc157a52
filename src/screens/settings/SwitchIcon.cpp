#include "screens/settings/SwitchIcon.h"

#include "engine/ui/Image.h"

namespace {
constexpr float kOnAlpha = 1;
constexpr float kOffAlpha = 0.55f;
}  // namespace

void ShowSwitchState(engine::Image* image, bool on, const engine::UiSprite& onSprite,
                     const engine::UiSprite& offSprite, engine::Color& color) {
    color.a = on ? kOnAlpha : kOffAlpha;
    if (!image) return;
    image->sprite = on ? onSprite : offSprite;
    image->color = color;
}
