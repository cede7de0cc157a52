// A one-line (or multi-line) text entry: a click focuses it and starts SDL text input; typed
// text (from the input module) is appended up to characterLimit characters, Backspace removes
// the last character, Return ends the edit of a one-line field (a new line in a multi-line
// one), and a press elsewhere ends it too. The label shows the text with a blinking caret while
// focused; the placeholder shows while the text is empty.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable {
  public:
    enum class LineType { SingleLine, MultiLineNewline };

    /// The label that shows the text.
    Weak<Text> textComponent;
    /// Shown while the text is empty (a hint such as "Your feedback").
    Weak<Graphic> placeholder;
    /// Most characters the text may hold; 0 means no limit.
    int characterLimit = 0;
    /// One line (Return ends the edit) or several (Return breaks the line).
    LineType lineType = LineType::SingleLine;
    /// Raised with the text after each change.
    UiEvent<const std::string&> onValueChanged;
    /// Raised with the text when an edit ends.
    UiEvent<const std::string&> onEndEdit;

    /// The text entered.
    const std::string& text() const { return text_; }
    /// Replaces the text (cut to characterLimit); raises onValueChanged when it changes.
    void SetText(const std::string& value);
    /// Replaces the text without raising onValueChanged.
    void SetTextWithoutNotify(const std::string& value);
    /// True while typing goes into this field.
    bool isFocused() const { return focused_; }
    /// Gives the field the focus.
    void ActivateInputField();
    /// Takes the focus away, raising onEndEdit when it had it.
    void DeactivateInputField();

    bool HandlesPress() const override { return true; }
    bool Focusable() const override { return true; }
    void OnPointerClick(const PointerEventData& e) override;
    void OnDeselect() override;

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void Type(const std::string& typed);
    void Backspace();
    std::string Limited(const std::string& value) const;

    std::string text_;
    bool focused_ = false;
    double focusTime_ = 0;
};

}  // namespace engine
