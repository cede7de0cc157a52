/*
 * Ties one button to one language code. Start sets the first look from the current language, and
 * the change event keeps it right afterwards. A press only asks the manager for the language; the
 * button's own look changes when the event comes back.
 */
#include "screens/localization/LanguageButton.h"

#include "base/InputLocks.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/stack/ButtonConvention.h"

void LanguageButton::Awake() {
    // Has to be set before OnEnable, which adds the press listener to it.
    btnLanguage = GetComponent<engine::Button>();
}

void LanguageButton::SetLangugaeDetail(const Langauge& lang) {
    LanguageCode = lang.LangaugeCode;
    if (txtLanguageName) txtLanguageName->text = lang.LanguageName;
}

void LanguageButton::Start() {
    // LanguageCode must be filled in by now: a later SetLangugaeDetail changes the name but not
    // the mark.
    const bool selected = LanguageCode == LocalizationManager::Instance()->getCurrentLanguageCode();
    // Not selected: the name keeps the colour of the template.
    if (selected && txtLanguageName) txtLanguageName->color = kSelectedColor;
    ShowCheckMark(selected);
}

void LanguageButton::OnEnable() {
    // The press handler stays across disable and enable; one is enough.
    if (engine::Button* button = btnLanguage.get(); button && pressListener_ < 0)
        pressListener_ = button->onClick.AddListener(this, [this] { OnPress(); });
    LocalizationManager::OnLanguageChangedEvent.Add(this, &LanguageButton::OnLanguageChanged);
}

void LanguageButton::OnDisable() {
    LocalizationManager::OnLanguageChangedEvent.Remove(this, &LanguageButton::OnLanguageChanged);
}

void LanguageButton::OnPress() {
    // A copy, so the action does not depend on this button still existing when it runs.
    const std::string code = LanguageCode;
    PressButton(gameObject(), input_locks::kTap, ButtonBounce::Short,
                [code] { LocalizationManager::Instance()->SetLanguage(code); });
}

// Each enabled button judges the new code for itself, so the old choice clears its mark and the
// new one sets its own without either knowing the other.
void LanguageButton::OnLanguageChanged(std::string code) {
    const bool selected = code == LanguageCode;
    ShowCheckMark(selected);
    // A name that is not selected turns white here, whatever colour the template gave it.
    if (txtLanguageName)
        txtLanguageName->color = selected ? kSelectedColor : engine::Color{1, 1, 1, 1};
}

void LanguageButton::ShowCheckMark(bool shown) {
    if (engine::Image* mark = checkMarkImage.get()) mark->gameObject()->SetActive(shown);
}
