/*
 * Looks up texts by tag and switches objects on or off for the rating screen's parts, skipping
 * empty references.
 */
#include "engagement/RateTexts.h"

#include "screens/localization/LocalizationManager.h"
#include "screens/stack/OrvGameExtension.h"

namespace rate_texts {

std::string Localized(const std::string& tag) {
    return LocalizationManager::Instance()->GetLocalizedTextForTag(tag);
}

void SetLocalized(const engine::Weak<engine::Text>& label, const std::string& tag) {
    // The text is assigned once, so a later language change needs another call.
    if (label) label->text = Localized(tag);
}

void Show(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (object) OrvGameExtension::SetActiveOp(object.get(), shown);
}

void Show(const engine::Weak<engine::Text>& label, bool shown) {
    if (label) OrvGameExtension::SetActiveOp(label->gameObject(), shown);
}

}  // namespace rate_texts
