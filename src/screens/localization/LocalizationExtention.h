// Look-ups of localised texts for code that writes its labels itself: by tag, by tag with
// placeholders replaced, or by switching the tag of a label's LocalizedText. The forms that
// take an object do nothing when the object carries no text label.
#pragma once

#include <string>
#include <vector>

#include "screens/localization/SpecialTagReplacer.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LocalizationExtention {
  public:
    /// text = the current language's text for tag.
    static void SetLocalizedTextForTag(engine::Text* text, const std::string& tag);
    /// text = the text for tag with each replacer's placeholder replaced, in list order.
    static void SetLocalizedTextForTag(engine::Text* text, const std::string& tag,
                                       const std::vector<SpecialTagReplacer>& replacers);
    /// Sets the tag of the label's LocalizedText and refreshes it; nothing without one.
    static void SetTag(engine::Text* text, const std::string& tag);
    /// Plain assignment of the label's text.
    static void SetText(engine::Text* text, const std::string& value);

    /// The same on the text label of object.
    static void SetLocalizedTextForTag(engine::GameObject* object, const std::string& tag);
    /// The same on the text label of object.
    static void SetLocalizedTextForTag(engine::GameObject* object, const std::string& tag,
                                       const std::vector<SpecialTagReplacer>& replacers);
    /// The same on the text label of object.
    static void SetTag(engine::GameObject* object, const std::string& tag);
    /// The same on the text label of object.
    static void SetText(engine::GameObject* object, const std::string& value);

    /// text with every occurrence of each replacer's placeholder replaced, in list order.
    static std::string ReplaceSpecialTags(std::string text,
                                          const std::vector<SpecialTagReplacer>& replacers);
};
