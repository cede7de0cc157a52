#include "screens/kit/TextOutline.h"

#include "engine/core/GameObject.h"
#include "screens/stack/OrvGameExtension.h"

namespace kit {

void TextOutline::ShowCopies(bool shown) {
    for (auto& copy : copies)
        if (copy) OrvGameExtension::SetActiveOp(copy->gameObject(), shown);
}

void TextOutline::OnEnable() {
    ShowCopies(true);
}

void TextOutline::OnDisable() {
    ShowCopies(false);
}

void TextOutline::LateUpdate() {
    engine::Text* source = label.get();
    if (!source) return;
    // The coin label bounces: its outline scales with it.
    const engine::Vec3 scale = gameObject()->transform().localScale;
    for (auto& copy : copies) {
        if (!copy) continue;
        if (copy->text != source->text) copy->text = source->text;
        copy->fontSize = source->fontSize;  // a label fitted to its box takes its outline along
        copy->gameObject()->transform().localScale = scale;
        OrvGameExtension::SetEnableOp(copy.get(), source->enabled());
    }
}

}  // namespace kit
