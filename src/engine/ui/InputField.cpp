/*
 * Keeps the text of an entry field as UTF-8 bytes and edits it at its end. While the field is
 * focused, Update feeds typed text and key presses to Type and Backspace, which both go through
 * SetText, so the character limit and the change event are handled in one place. Activating and
 * deactivating keep the focus flag, the event system's focus and SDL text input in step.
 * LateUpdate then copies the result to the label and placeholder.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so masking the top two bits
// tells them apart.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CountCharacters(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

void SetTextInput(bool on) {
    // SDL text input belongs to the video subsystem, so without it, as in a run with no window,
    // the call is skipped.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace

std::string InputField::Limited(const std::string& value) const {
    if (characterLimit <= 0) return value;
    size_t count = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        if (IsContinuation(value[i])) continue;
        // Cuts at the first byte of the character beyond the limit, never inside one. With a limit
        // of 2, "aéb" has characters starting at bytes 0, 1 and 3, so the first 3 bytes are kept.
        if (count++ == static_cast<size_t>(characterLimit)) return value.substr(0, i);
    }
    return value;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Limited(value);
}

void InputField::SetText(const std::string& value) {
    const std::string next = Limited(value);
    // Compared after cutting, so input that the limit removes entirely raises no event.
    if (next == text_) return;
    text_ = next;
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    focusTime_ = engine().time().realtimeSinceStartup;
    if (EventSystem* es = EventSystem::Of(engine())) es->SetFocus(this);
    SetTextInput(true);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the focus is released, so an OnDeselect arriving during SetFocus returns at
    // once and onEndEdit is raised only once.
    focused_ = false;
    SetTextInput(false);
    if (EventSystem* es = EventSystem::Of(engine()); es && es->focus() == this)
        es->SetFocus(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::Type(const std::string& typed) {
    std::string clean;
    // The cast keeps bytes of multi-byte characters, which would be negative where char is signed
    // and be dropped as control characters.
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 ||
            (c == '\n' && lineType != LineType::SingleLine))
            clean.push_back(c);
    if (characterLimit > 0 && CountCharacters(text_) >= static_cast<size_t>(characterLimit)) return;
    if (!clean.empty()) SetText(text_ + clean);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    // Steps back to the first byte of the last character: in "aé" cut goes from 2 to 1, leaving
    // "a".
    size_t cut = text_.size() - 1;
    while (cut > 0 && IsContinuation(text_[cut])) --cut;
    SetText(text_.substr(0, cut));
}

void InputField::Update() {
    if (!focused_) return;
    const Input* input = Input::Of(engine());
    if (!input) return;
    if (!input->textInput().empty()) Type(input->textInput());
    if (input->GetKeyDown(Key::Backspace)) Backspace();
    if (input->GetKeyDown(Key::Return)) {
        if (lineType == LineType::SingleLine) {
            DeactivateInputField();
        } else {
            Type("\n");
        }
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (Graphic* hint = placeholder.get(); hint && hint->enabled() != text_.empty())
        hint->SetEnabled(text_.empty());
    Text* label = textComponent.get();
    if (!label) return;
    const double since = engine().time().realtimeSinceStartup - focusTime_;
    const bool caret = focused_ && std::fmod(since, 1.0) < 0.5;  // blinks once a second
    // The caret is added to the label only; text_ never contains it.
    label->text = caret ? text_ + "|" : text_;
}

void InputField::OnDisable() {
    // Ends a running edit first, so disabling a focused field still raises onEndEdit and stops
    // text input.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
