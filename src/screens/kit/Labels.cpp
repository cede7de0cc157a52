#include "screens/kit/Labels.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/TextOutline.h"
#include "screens/localization/LocalizedText.h"

namespace kit {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

engine::Text* MakeText(GameObject* parent, const std::string& name, const std::string& text,
                       int fontSize, Vec2 anchor, Vec2 position, Vec2 size,
                       engine::TextAnchor alignment, Color color, bool bold) {
    auto* label = MakeRect(parent, name, anchor, position, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->fontStyle = bold ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

engine::Text* MakeLabel(GameObject* parent, const std::string& name, const std::string& text,
                        int fontSize, Vec2 anchor, Vec2 position, Vec2 size,
                        engine::TextAnchor alignment, Color color, bool bold) {
    // The shadow is a darker copy one step down and right, drawn first.
    engine::Text* shadow =
        MakeText(parent, name + "Shadow", text, fontSize, anchor, position + Vec2{2, -2}, size,
                 alignment, palette::kShadow, bold);
    engine::Text* label =
        MakeText(parent, name, text, fontSize, anchor, position, size, alignment, color, bold);
    // The shadow follows the label's text (a language change, a counter) and visibility.
    auto* follow = label->gameObject()->AddComponent<TextOutline>();
    follow->label = label;
    follow->copies.emplace_back(shadow);
    return label;
}

engine::Text* MakeOutlinedLabel(GameObject* parent, const std::string& name,
                                const std::string& text, int fontSize, Vec2 anchor, Vec2 position,
                                Vec2 size, engine::TextAnchor alignment, Color color) {
    auto make = [&](const std::string& objectName, Vec2 at, Color colour) {
        engine::Text* t =
            MakeText(parent, objectName, text, fontSize, anchor, at, size, alignment, colour);
        t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
        return t;
    };
    // The outline is drawn first: three dark copies a couple of units off, heavier below, which
    // reads as an outline with a drop at a fraction of the drawing cost of a full ring.
    const float o = fontSize >= 30 ? 2.5f : 1.5f;
    const std::array<Vec2, 3> offsets = {Vec2{-o, -o}, Vec2{o, -o}, Vec2{0, o}};
    std::vector<engine::Weak<engine::Text>> copies;
    for (size_t i = 0; i < offsets.size(); ++i)
        copies.emplace_back(make(name + "Outline" + std::to_string(i), position + offsets[i],
                                 Color::Rgb(20, 24, 40, 220)));
    engine::Text* label = make(name, position, color);
    auto* outline = label->gameObject()->AddComponent<TextOutline>();
    outline->label = label;
    outline->copies = std::move(copies);
    return label;
}

engine::Text* Localize(engine::Text* label, const std::string& tag) {
    auto* localized = label->gameObject()->AddComponent<LocalizedText>();
    localized->thisText = label;
    localized->txtTag = tag;
    return label;
}

}  // namespace kit
