/*
 * Builds buttons out of layered children and switches their look between available and greyed.
 * MakeButton stacks lip, face, shine and caption under fixed child names, and SetButtonAvailable
 * finds the parts again by those names, so the names in both places must agree. The original
 * colours live in a ButtonColors component on the button itself, added at the first switch.
 */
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

namespace {

constexpr Color kUnavailableFace = Color::Rgb(128, 136, 150);

// The colours a button had before it was greyed, kept on the button to give them back.
class ButtonColors : public engine::Component {
  public:
    Color face, lip, caption;
    // Starts false like a new button's look, so a first call that makes the button available
    // recolours nothing.
    bool unavailable = false;
};

engine::Image* PartImage(GameObject* button, const char* part) {
    GameObject* object = button->Find(part);
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

// Null for a button made without a caption, such as the close button; the caller checks for it.
engine::Text* Caption(GameObject* button) {
    GameObject* object = button->Find("Caption");
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption,
                           Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    GameObject* object = MakeRect(parent, name, anchor, position, size);
    // A darker lip under the face gives the button its depth.
    auto* lip = MakePanel(object, "Lip", {0.5f, 0.5f}, {0, -5}, size,
                          Color{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a}, 22);
    // Lip and shine let touches through; the face is the part the button uses as its target
    // graphic.
    lip->raycastTarget = false;
    // Children draw after their parent, so the face is a child drawn over the lip.
    auto* face = MakePanel(object, "Face", {0.5f, 0.5f}, {0, 0}, size, color, 22);
    auto* shine = MakePanel(object, "Shine", {0.5f, 1}, {0, -size.y * 0.18f},
                            {size.x - 16, size.y * 0.3f}, Color{1, 1, 1, 0.18f}, 12);
    shine->raycastTarget = false;
    if (!caption.empty()) {
        // The font follows the height: a button 100 units high gets size 42.
        engine::Text* label =
            MakeLabel(object, "Caption", caption, static_cast<int>(size.y * 0.42f), {0.5f, 0.5f},
                      {0, 0}, size);
        // rfind from position 0 is a prefix test: "txt-get-coin" is localized, while "OK" stays
        // literal text.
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
    // The cross takes no touches, so it does not block presses on the face under it. For a side of
    // 100 it is 56 across.
    MakeIcon(button->gameObject(), "Cross", Cross(parent->engine()), {0.5f, 0.5f}, {0, 0},
             {side * 0.56f, side * 0.56f});
    return button;
}

}  // namespace kit

namespace kit {

void SetButtonAvailable(engine::Button* button, bool available) {
    if (!button) return;
    GameObject* object = button->gameObject();
    engine::Image* face = PartImage(object, "Face");
    engine::Image* lip = PartImage(object, "Lip");
    engine::Text* caption = Caption(object);
    auto* colors = button->GetComponent<ButtonColors>();
    // The colours are saved once, before this function first greys the button; saving them on a
    // later call could record the grey as the original.
    if (!colors) {
        colors = object->AddComponent<ButtonColors>();
        if (face) colors->face = face->color;
        if (lip) colors->lip = lip->color;
        if (caption) colors->caption = caption->color;
    }
    // Set ahead of the early return, so presses are right even when the look needs no change.
    button->interactable = available;
    // The grey is the look: the press tint would only fade it further.
    button->disabledColor = {1, 1, 1, 1};
    // The look already matches, as on a repeated refresh with the same result.
    if (colors->unavailable == !available) return;
    colors->unavailable = !available;
    const float dim = 0.6f;
    if (face) face->color = available ? colors->face : kUnavailableFace;
    if (lip)
        lip->color = available ? colors->lip
                               : Color{kUnavailableFace.r * dim, kUnavailableFace.g * dim,
                                       kUnavailableFace.b * dim, 1};
    // Dimmed from the saved colour, not the current one, so repeated switching cannot fade it
    // further.
    if (caption) caption->color = available ? colors->caption : colors->caption.WithAlpha(0.55f);
}

}  // namespace kit
