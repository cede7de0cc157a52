/*
 * Writes localised or plain strings into text labels. The overloads that take an object resolve it
 * to its Text and hand over to the label overloads, where a null label ends the call. A text is
 * looked up at the moment of the call and nothing is remembered, so a label written by
 * SetLocalizedTextForTag does not follow a later language change by itself, while SetTag goes
 * through LocalizedText, which does.
 */
#include "screens/localization/LocalizationExtention.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/localization/LocalizedText.h"

namespace {

engine::Text* LabelOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

std::string Lookup(const std::string& tag) {
    return LocalizationManager::Instance()->GetLocalizedTextForTag(tag);
}

}  // namespace

std::string LocalizationExtention::ReplaceSpecialTags(
    std::string text, const std::vector<SpecialTagReplacer>& replacers) {
    // Each replacer works on the result of those before it: with "[a]" -> "[b]" listed ahead of
    // "[b]" -> "x", the text "[a]" ends as "x".
    for (const SpecialTagReplacer& r : replacers) {
        // find matches an empty string at any position, so the loop below would never end.
        if (r.specialTag.empty()) continue;
        // Scan on past each replacement, so a value that contains its own placeholder ends.
        for (size_t at = text.find(r.specialTag); at != std::string::npos;
             at = text.find(r.specialTag, at + r.replaceValue.size())) {
            text.replace(at, r.specialTag.size(), r.replaceValue);
        }
    }
    return text;
}

void LocalizationExtention::SetLocalizedTextForTag(engine::Text* text, const std::string& tag) {
    if (text) text->text = Lookup(tag);
}

void LocalizationExtention::SetLocalizedTextForTag(
    engine::Text* text, const std::string& tag, const std::vector<SpecialTagReplacer>& replacers) {
    if (text) text->text = ReplaceSpecialTags(Lookup(tag), replacers);
}

void LocalizationExtention::SetTag(engine::Text* text, const std::string& tag) {
    if (!text) return;
    if (LocalizedText* localized = text->GetComponent<LocalizedText>()) {
        // The tag must be set before the refresh, which reads it; a blank tag leaves the old text
        // standing.
        localized->txtTag = tag;
        localized->SetLocalizedText();
    }
}

void LocalizationExtention::SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void LocalizationExtention::SetLocalizedTextForTag(engine::GameObject* object,
                                                   const std::string& tag) {
    SetLocalizedTextForTag(LabelOf(object), tag);
}

void LocalizationExtention::SetLocalizedTextForTag(
    engine::GameObject* object, const std::string& tag,
    const std::vector<SpecialTagReplacer>& replacers) {
    SetLocalizedTextForTag(LabelOf(object), tag, replacers);
}

void LocalizationExtention::SetTag(engine::GameObject* object, const std::string& tag) {
    SetTag(LabelOf(object), tag);
}

void LocalizationExtention::SetText(engine::GameObject* object, const std::string& value) {
    SetText(LabelOf(object), value);
}
