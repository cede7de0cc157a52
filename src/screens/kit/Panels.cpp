/*
 * Builds the surfaces of the screens from images. Panels and fills both get their shape from
 * RoundedFill; the rimmed panel is one panel laid inside another, and the backdrop is a plain
 * image with no sprite set.
 */
#include "screens/kit/Panels.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprites.h"
#include "screens/kit/Canvas.h"

namespace kit {

engine::Image* RoundedFill(engine::Image* image, float radius) {
    image->sprite = engine::UiSprites::RoundedRect(image->gameObject()->engine(), radius);
    image->type = engine::Image::Type::Sliced;
    return image;
}

engine::Image* MakePanel(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, engine::Color color,
                         float radius) {
    engine::GameObject* object = MakeRect(parent, name, anchor, position, size);
    auto* image = RoundedFill(object->AddComponent<engine::Image>(), radius);
    image->color = color;
    return image;
}

engine::Image* MakeFill(engine::GameObject* parent, const std::string& name, engine::Color color,
                        float radius) {
    auto* image = RoundedFill(MakeStretched(parent, name)->AddComponent<engine::Image>(), radius);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Image* MakeRimmedPanel(engine::GameObject* parent, const std::string& name,
                               engine::Vec2 size) {
    // The rim is a full panel, not a hollow frame: the face covers all but its edge. A face 12
    // units smaller and centred leaves 6 on each side, so a 600 by 400 panel gets a 588 by 388
    // face.
    engine::Image* rim =
        MakePanel(parent, name, {0.5f, 0.5f}, {0, 0}, size, palette::kPanelEdge, 36);
    // The face is made opaque because kPanel's own alpha, 235 of 255, would let the gold beneath
    // tint it.
    MakePanel(rim->gameObject(), "Face", {0.5f, 0.5f}, {0, 0}, size - engine::Vec2{12, 12},
              palette::kPanel.WithAlpha(1), 31)
        ->raycastTarget = false;
    return rim;
}

engine::Image* MakeBackdrop(engine::GameObject* parent, engine::Color color) {
    // Unlike the fills, this leaves raycastTarget alone: turning it off would let touches through
    // to the screen below.
    auto* image = MakeStretched(parent, "Backdrop")->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

}  // namespace kit
