// The game's texts in the player's language. Each scene that shows text carries one manager;
// it picks the language (the stored "currentLangCode", else the device's system language),
// loads "strings-" + code in lower case from the asset folder's lang/ (English stands in for
// a missing or broken file), answers look-ups by tag and announces language changes. Parsed
// files are kept for the whole run, so a scene load does not parse them again.
#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "base/LocalizedTexts.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

/// One language offered on the selection screen.
struct Langauge {
    /// Text shown on the language's button.
    std::string LanguageName;
    /// Code passed to SetLanguage; compared exactly with currentLangCode.
    std::string LangaugeCode;
    /// Offered or not.
    bool isAvailable = true;
};

class LocalizationManager : public engine::Singleton<LocalizationManager>, public LocalizedTexts {
  public:
    /// Code used when the stored choice is read without a value.
    std::string defaultLangCode = "en";
    /// Code of the language in use, exactly as chosen ("FR", "xx").
    std::string currentLangCode = "en";
    /// The loaded language file (shared with the run-wide cache); null when none could be used.
    std::shared_ptr<const pugi::xml_document> xDocLocalizedText;
    /// Its "Resources" element; look-ups search below it. Empty when no file could be used.
    pugi::xml_node xEleRoot;
    /// Languages offered on the selection screen, in display order.
    std::vector<Langauge> LanguageList;

    /// Raised with the new code after every SetLanguage.
    static inline engine::Event<std::string> OnLanguageChangedEvent;

    /// The text of the first entry named tag, or "" when there is none.
    std::string GetLocalizedTextForTag(const std::string& tag) const override;
    /// The text of the first "string" element named tag anywhere below root, or "".
    static std::string FindTextForTag(const pugi::xml_node& root, const std::string& tag);
    /// A language file's document from its text: well-formed, not nested deeper than a
    /// language file is, with a "Resources" root. Null, with problem set, otherwise.
    static std::shared_ptr<const pugi::xml_document> ParseLanguageText(std::string_view text,
                                                                       std::string& problem);
    /// Switches to langCode, stores it under "currentLangCode" and raises OnLanguageChangedEvent.
    /// A CJK language whose font is still on its way (the browser's) switches once it is in.
    void SetLanguage(const std::string& langCode);
    /// The code of the language in use.
    const std::string& getCurrentLanguageCode() const { return currentLangCode; }
    /// The code for the device's system language ("FR"); "EN" for a language the game lacks.
    static std::string GetSystemLanguageCode();
    /// The code for a language name by the first word of the game's table it contains.
    static std::string LanguageCodeForName(const std::string& languageName);
    /// Loads "strings-" + langCode in lower case into document, or "strings-en" when that file
    /// is missing or unusable; null when not even English can be used.
    static void InitLanguageXML(const std::string& langCode,
                                std::shared_ptr<const pugi::xml_document>& document);

    void Awake() override;
    void Update() override;

  private:
    void LoadLanguage(const std::string& langCode);
    void SwitchTo(const std::string& langCode);
    bool WaitForFont(const std::string& langCode);

    std::string waitingFor_;     // a language waiting for its font, or ""
    bool refreshFonts_ = false;  // the font of the language in use is on its way
};
