// Shows the current language's text for its tag on the text label of its object, and follows
// every language change. A blank tag leaves the label's own text alone.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class LocalizedText : public engine::Component {
  public:
    /// The tag to show (set in the scene); used exactly as written.
    std::string txtTag;
    /// The text label of the same object.
    engine::Weak<engine::Text> thisText;

    /// Writes the text for txtTag into the label; nothing when the tag is blank.
    void SetLocalizedText();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnLanguageChanged(std::string langCode);
};

/// Marks a label that reads the same in every language on purpose (a language's own name on
/// the language screen), so the check that every label follows the language passes it by.
class UntranslatedText : public engine::Component {};
