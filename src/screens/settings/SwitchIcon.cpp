#include "screens/settings/SwitchIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/kit/SwitchLook.h"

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
    // A switch built with the kit's switch look shows the state on its whole face too.
    if (engine::GameObject* button = image->gameObject()->parent())
        if (auto* look = button->GetComponent<kit::SwitchLook>()) look->Show(on);
}
