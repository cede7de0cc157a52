/*
 * Builds interface parts in layers: MakeRect places an object, MakePanel and MakeLabel put an
 * image or text on it, and MakeButton and MakeCloseButton combine those. Siblings are drawn in the
 * order they are created, so the order of calls inside a helper decides what covers what.
 * Decorations give up their touches, which leaves the button's face to receive them. The helpers
 * keep nothing themselves; most return the component that callers go on to wire or recolour.
 */
#include "content/UiKit.h"

#include "content/SettingsArt.h"
#include "content/race/TextOutline.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "screens/localization/LocalizedText.h"

namespace content::kit {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

GameObject* MakeCanvas(engine::Engine& engine, const std::string& name, int sortingOrder) {
    GameObject* object = engine.CreateObject(name);
    engine::RectTransform::Of(object);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    // The positions and sizes passed to the helpers are units of this 1280 by 720 layout, not
    // screen pixels.
    scaler->referenceResolution = {1280, 720};
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    return object;
}

void Stretch(GameObject* object) {
    engine::RectTransform::Of(object)->Stretch();
}

GameObject* MakeRect(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                     Vec2 size) {
    GameObject* object = parent->engine().CreateObject(name, parent);
    auto* rect = engine::RectTransform::Of(object);
    // Both anchors are the same point, so sizeDelta is the full size and does not change with the
    // parent's.
    rect->SetAnchors(anchor, anchor);
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return object;
}

engine::Image* MakePanel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                         Vec2 size, Color color, float radius) {
    GameObject* object = MakeRect(parent, name, anchor, position, size);
    auto* image = object->AddComponent<engine::Image>();
    // The sprite is requested by radius alone. Sliced drawing stretches its middle and keeps the
    // corners round, so one radius serves panels of different sizes.
    image->sprite = engine::UiSprites::RoundedRect(parent->engine(), radius);
    image->type = engine::Image::Type::Sliced;
    image->color = color;
    return image;
}

engine::Text* MakeLabel(GameObject* parent, const std::string& name, const std::string& text,
                        int fontSize, Vec2 anchor, Vec2 position, Vec2 size,
                        engine::TextAnchor alignment, Color color, bool bold) {
    // The shadow is a darker copy one step down and right, drawn first.
    GameObject* shadow = MakeRect(parent, name + "Shadow", anchor, position + Vec2{2, -2}, size);
    auto* shadowText = shadow->AddComponent<engine::Text>();
    GameObject* object = MakeRect(parent, name, anchor, position, size);
    auto* label = object->AddComponent<engine::Text>();
    // Text, size, alignment and style must match in both copies, or the shadow would not line up
    // with the label. Neither takes touches, so a tap on a caption reaches the button under it.
    for (engine::Text* t : {shadowText, label}) {
        t->text = text;
        t->fontSize = fontSize;
        t->alignment = alignment;
        t->fontStyle = bold ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal;
        t->raycastTarget = false;
    }
    label->color = color;
    shadowText->color = palette::kShadow;
    // The shadow follows the label's text (a language change, a counter) and visibility.
    auto* follow = object->AddComponent<TextOutline>();
    follow->label = label;
    follow->copies.emplace_back(shadowText);
    return label;
}

// Returns the label it was given, so the call can be wrapped round MakeLabel. The component keeps
// the tag, which lets the text be looked up by it.
engine::Text* Localize(engine::Text* label, const std::string& tag) {
    auto* localized = label->gameObject()->AddComponent<LocalizedText>();
    localized->thisText = label;
    localized->txtTag = tag;
    return label;
}

engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption,
                           Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    GameObject* object = MakeRect(parent, name, anchor, position, size);
    // A darker lip under the face gives the button its depth.
    auto* lip = MakePanel(object, "Lip", {0.5f, 0.5f}, {0, -5}, size,
                          Color{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a}, 22);
    // The lip reaches 5 units lower than the face, and without this line it would take touches
    // too.
    lip->raycastTarget = false;
    // Children draw after their parent, so the face is a child drawn over the lip.
    auto* face = MakePanel(object, "Face", {0.5f, 0.5f}, {0, 0}, size, color, 22);
    auto* shine = MakePanel(object, "Shine", {0.5f, 1}, {0, -size.y * 0.18f},
                            {size.x - 16, size.y * 0.3f}, Color{1, 1, 1, 0.18f}, 12);
    shine->raycastTarget = false;
    if (!caption.empty()) {
        // The font size is 42 percent of the height, cut to a whole number: a button 84 units high
        // gets 35.
        engine::Text* label =
            MakeLabel(object, "Caption", caption, static_cast<int>(size.y * 0.42f), {0.5f, 0.5f},
                      {0, 0}, size);
        // Tests whether the caption starts with "txt": "txt-rate" is treated as a language tag,
        // while "OK" is shown as it stands.
        if (caption.rfind("txt", 0) == 0) Localize(label, caption);
    }
    auto* button = object->AddComponent<engine::Button>();
    // The face is the graphic the button acts on; the parent object has no image of its own.
    button->targetGraphic = face;
    return button;
}

engine::Button* MakeCloseButton(GameObject* parent, const std::string& name, Vec2 anchor,
                                Vec2 position, float side) {
    // The empty caption makes MakeButton skip the label, which leaves the middle free for the
    // cross. For a side of 64 the cross is about 36 units wide.
    engine::Button* button =
        MakeButton(parent, name, "", anchor, position, {side, side}, palette::kRed);
    GameObject* cross =
        MakeRect(button->gameObject(), "Cross", {0.5f, 0.5f}, {0, 0}, {side * 0.56f, side * 0.56f});
    auto* image = cross->AddComponent<engine::Image>();
    image->sprite = settings_art::Cross(parent->engine());
    image->raycastTarget = false;
    return button;
}

// Create it before the content it should lie behind, since later siblings cover it. The image
// keeps its default touch setting, unlike the decorations above.
engine::Image* MakeBackdrop(GameObject* parent) {
    GameObject* object = parent->engine().CreateObject("Backdrop", parent);
    Stretch(object);
    auto* image = object->AddComponent<engine::Image>();
    image->color = palette::kBackdrop;
    return image;
}

}  // namespace content::kit
