/*
 * Places sprites as image children that ignore touches, and paints the cross used on close
 * buttons.
 */
#include "screens/kit/Icons.h"

#include "engine/core/Engine.h"
#include "engine/render/PixelCanvas.h"
#include "engine/ui/Image.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/PaintedSprite.h"

namespace kit {

engine::GameObject* MakeIcon(engine::GameObject* parent, const std::string& name,
                             const engine::UiSprite& sprite, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* object = MakeRect(parent, name, anchor, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return object;
}

engine::UiSprite Cross(engine::Engine& engine) {
    // The name identifies the shared picture, so a different drawing needs a name of its own.
    return Painted(engine, "kit/cross", [] {
        engine::PixelCanvas c(128, 128);
        // The strokes stay 32 pixels inside the 128 pixel square, which leaves room for their
        // thick ends.
        c.StrokeLine({32, 32}, {96, 96}, 18, engine::Color{1, 1, 1, 1});
        c.StrokeLine({96, 32}, {32, 96}, 18, engine::Color{1, 1, 1, 1});
        return c;
    });
}

}  // namespace kit
