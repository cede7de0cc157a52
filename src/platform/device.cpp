#include "platform/device.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace platform {

namespace {

std::optional<std::string>& LanguageOverride() {
    static std::optional<std::string> name;
    return name;
}

// ISO 639-1 codes and the English names the game's language table is written against.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> kLanguageNames{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},    {"fa", "Persian"},    {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"ms", "Malay"},     {"nb", "Norwegian"},  {"nl", "Dutch"},      {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"zh", "Chinese"},
}};

// The language part of a locale name: "pt_BR.UTF-8" -> "pt", "fr:en" -> "fr".
std::string LanguagePart(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

std::string CodeFromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string code = locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    return code;
}

std::string CodeFromEnvironment() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(var); value && *value) return value;
    }
    return "";
}

}  // namespace

std::string Device::LanguageNameForCode(const std::string& code) {
    const std::string language = LanguagePart(code);
    for (const auto& [iso, name] : kLanguageNames) {
        if (iso == language) return std::string(name);
    }
    return "Unknown";
}

std::string Device::SystemLanguageName() {
    if (const auto& forced = LanguageOverride()) return *forced;
    std::string code = CodeFromSdl();
    if (code.empty()) code = CodeFromEnvironment();
    return LanguageNameForCode(code);
}

SystemLanguageOverride::SystemLanguageOverride(std::string name)
    : previous_(std::exchange(LanguageOverride(), std::move(name))) {}

SystemLanguageOverride::~SystemLanguageOverride() {
    LanguageOverride() = std::move(previous_);
}

}  // namespace platform
