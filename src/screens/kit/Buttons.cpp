#include "screens/kit/Buttons.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Icons.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"

namespace kit {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption,
                           Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    GameObject* object = MakeRect(parent, name, anchor, position, size);
    // A darker lip under the face gives the button its depth.
    auto* lip = MakePanel(object, "Lip", {0.5f, 0.5f}, {0, -5}, size,
                          Color{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a}, 22);
    lip->raycastTarget = false;
    // Children draw after their parent, so the face is a child drawn over the lip.
    auto* face = MakePanel(object, "Face", {0.5f, 0.5f}, {0, 0}, size, color, 22);
    auto* shine = MakePanel(object, "Shine", {0.5f, 1}, {0, -size.y * 0.18f},
                            {size.x - 16, size.y * 0.3f}, Color{1, 1, 1, 0.18f}, 12);
    shine->raycastTarget = false;
    if (!caption.empty()) {
        engine::Text* label =
            MakeLabel(object, "Caption", caption, static_cast<int>(size.y * 0.42f), {0.5f, 0.5f},
                      {0, 0}, size);
        if (caption.rfind("txt", 0) == 0) Localize(label, caption);
    }
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = face;
    return button;
}

engine::Button* MakeCloseButton(GameObject* parent, const std::string& name, Vec2 anchor,
                                Vec2 position, float side) {
    engine::Button* button =
        MakeButton(parent, name, "", anchor, position, {side, side}, palette::kRed);
    MakeIcon(button->gameObject(), "Cross", Cross(parent->engine()), {0.5f, 0.5f}, {0, 0},
             {side * 0.56f, side * 0.56f});
    return button;
}

}  // namespace kit
