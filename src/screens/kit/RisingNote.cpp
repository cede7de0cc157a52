/*
 * Runs one reusable note. It is built hidden; each Show resets it and starts two tweens, one for
 * the rise and one for the fade, and the end of the fade hides it again until the next Show.
 */
#include "screens/kit/RisingNote.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"

namespace kit {

void RisingNote::Show(const std::string& text) {
    if (label) label->text = text;
    engine::GameObject* note = gameObject();
    auto* rect = engine::RectTransform::Of(note);
    note->SetActive(true);
    // The last run left the note raised and transparent, so its place and opacity are restored
    // first.
    rect->SetAnchoredPosition(place);
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
    engine::Tween* tweens = engine::Tween::Of(engine());
    if (!tweens) return;  // no animation here: the note stays up, readable
    // Without this, the fade of an earlier Show could finish during the new one and hide it early.
    tweens->CancelAll(note);
    tweens->MoveAnchoredTo(rect, place + engine::Vec2{0, rise}, seconds)
        .SetEase(engine::Ease::QuadOut)
        .SetIgnoreTimeScale(ignoreTimeScale);
    // The note stays opaque for the first half: with 1.2 s it holds for 0.6 s, then fades until
    // 1.2 s, when the rise ends too.
    tweens->FadeTo(note, 0, seconds * 0.5f)
        .SetDelay(seconds * 0.5f)
        .SetIgnoreTimeScale(ignoreTimeScale)
        .SetOnComplete([self = engine::Weak<RisingNote>(this)] {
            // The weak reference makes this a no-op if the note was destroyed before its fade
            // ended.
            if (self) self->gameObject()->SetActive(false);
        });
}

RisingNote* MakeRisingNote(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, int fontSize,
                           engine::Color color) {
    engine::GameObject* object = MakeRect(parent, name, anchor, position, size);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* note = object->AddComponent<RisingNote>();
    // Show starts from this field, not from where the rectangle stands, so moving a note means
    // changing place.
    note->place = position;
    note->label = MakeOutlinedLabel(object, "lblNote", "", fontSize, {0.5f, 0.5f}, {0, 0}, size,
                                    engine::TextAnchor::MiddleCenter, color);
    object->SetActive(false);
    return note;
}

}  // namespace kit
