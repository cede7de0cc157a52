/*
 * Gives an existing button the look of a switch. MakeSwitchLook finds the button's "Face" and
 * "Lip" children, adds the tag with its captions, and leaves all recolouring to Show. Parts are
 * held weakly and checked one by one, so a button without a lip still works. Presses are not
 * handled here: whoever owns the switch calls Show.
 */
#include "screens/kit/SwitchLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"

namespace kit {

namespace {

constexpr engine::Color kOffFace = engine::Color::Rgb(104, 112, 128);
constexpr engine::Color kOnTag = palette::kGreen;
constexpr engine::Color kOffTag = engine::Color::Rgb(44, 50, 64);

// Scales the colour but keeps alpha: the off grey (104, 112, 128) becomes about (62, 67, 77).
engine::Color Darker(engine::Color c) {
    return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a};
}

}  // namespace

void SwitchLook::Show(bool on) {
    on_ = on;
    const engine::Color faceColor = on ? onColor : kOffFace;
    if (face) face->color = faceColor;
    if (lip) lip->color = Darker(faceColor);
    if (tagBack) tagBack->color = on ? kOnTag : kOffTag;
    if (tagOn) tagOn->SetActive(on);
    if (tagOff) tagOff->SetActive(!on);
}

SwitchLook* MakeSwitchLook(engine::Button* button) {
    engine::GameObject* object = button->gameObject();
    auto* look = object->AddComponent<SwitchLook>();
    if (engine::GameObject* face = object->Find("Face")) {
        look->face = face->GetComponent<engine::Image>();
        // Must be read before the first Show, which overwrites the face's colour. A face that is
        // grey at this point would stay grey when on.
        if (look->face) look->onColor = look->face->color;
    }
    if (engine::GameObject* lip = object->Find("Lip"))
        look->lip = lip->GetComponent<engine::Image>();
    // sizeDelta is the button's width only while its anchors do not stretch; a 200-unit button
    // gets a 140-unit tag.
    const float width = engine::RectTransform::Of(object)->sizeDelta.x * 0.7f;
    constexpr float kHeight = 26;
    engine::Image* tag =
        MakePanel(object, "SwitchTag", {0.5f, 0}, {0, 2}, {width, kHeight}, kOnTag, kHeight / 2);
    tag->raycastTarget = false;
    look->tagBack = tag;
    // Both captions occupy the same spot, and Show leaves just one of them active.
    for (const bool on : {true, false}) {
        engine::Text* caption = MakeText(tag->gameObject(), on ? "lblOn" : "lblOff", "", 16,
                                         {0.5f, 0.5f}, {0, 0}, {width - 6, kHeight});
        Localize(caption, on ? "txt-on" : "txt-off");
        (on ? look->tagOn : look->tagOff) = caption->gameObject();
    }
    // Until this call both captions are active and the lip has its old colour.
    look->Show(true);
    return look;
}

}  // namespace kit
