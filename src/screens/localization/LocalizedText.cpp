/*
 * Keeps a label in step with the language while the component is enabled. OnEnable subscribes to
 * the static language event, OnDisable takes the same handler off again, and each trigger ends in
 * SetLocalizedText, which looks the tag up afresh.
 */
#include "screens/localization/LocalizedText.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Text.h"
#include "screens/localization/LocalizationManager.h"

namespace {

bool IsBlank(const std::string& tag) {
    // all_of holds for an empty range, so an empty tag is blank too.
    return std::all_of(tag.begin(), tag.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

void LocalizedText::Awake() {
    thisText = GetComponent<engine::Text>();
}

void LocalizedText::OnEnable() {
    LocalizationManager::OnLanguageChangedEvent.Add(this, &LocalizedText::OnLanguageChanged);
    SetLocalizedText();
    // Once more a moment later, for labels whose manager was not yet in place.
    Invoke(&LocalizedText::SetLocalizedText, 0.01f);
}

void LocalizedText::OnDisable() {
    LocalizationManager::OnLanguageChangedEvent.Remove(this, &LocalizedText::OnLanguageChanged);
}

void LocalizedText::SetLocalizedText() {
    if (IsBlank(txtTag)) return;
    // Makes the call independent of Awake having run first.
    if (!thisText) thisText = GetComponent<engine::Text>();
    engine::Text* label = thisText.get();
    if (!label) return;
    label->text = LocalizationManager::Instance()->GetLocalizedTextForTag(txtTag);
}

void LocalizedText::OnLanguageChanged(std::string) {
    SetLocalizedText();
}
