#include "screens/localization/LocalizationManager.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiModule.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/font_files.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/xml.h"

namespace {

constexpr const char* kLangKey = "currentLangCode";
constexpr const char* kFallbackFile = "strings-en";

// Words looked for in the system language's name, in this order; the first hit wins.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kSystemLanguages{{
    {"English", "EN"},
    {"French", "FR"},
    {"German", "DE"},
    {"Italian", "IT"},
    {"Japanese", "JA"},
    {"Korean", "KO"},
    {"Portuguese", "PT"},
    {"Russian", "RU"},
    {"Spanish", "ES"},
    {"Swedish", "SV"},
    {"Turkish", "TR"},
}};

// One language file as last parsed; document is null when the file cannot be used.
struct ParsedFile {
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
    std::shared_ptr<const pugi::xml_document> document;
    std::string problem;
};

// Parsed files by path, kept for the engine's run; a file that changed on disk is parsed again.
struct ParsedFiles {
    std::map<std::string, ParsedFile> byPath;
};

std::string FilePath(const std::string& resource) {
    return platform::AssetsDir() + "/lang/" + resource + ".xml";
}

// Codes are letters, digits, '-' and '_'; anything else (a path, say) names no file.
std::string ResourceName(const std::string& langCode) {
    std::string name = "strings-";
    for (char c : langCode) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '-' && c != '_') return "";
        name += static_cast<char>(std::tolower(u));
    }
    return name;
}

bool IsTextResource(const std::string& resource) {
    std::error_code ec;
    return !resource.empty() && std::filesystem::is_regular_file(FilePath(resource), ec);
}

// Language files are a few kilobytes; a much larger file is not one of ours.
constexpr size_t kMaxLanguageFileBytes = 1 << 20;

ParsedFile Parse(const std::string& path) {
    ParsedFile file;
    const platform::FileText text = platform::ReadTextFile(path, kMaxLanguageFileBytes);
    if (!text.text) {
        file.problem = text.error;
        return file;
    }
    file.document = LocalizationManager::ParseLanguageText(*text.text, file.problem);
    return file;
}

const ParsedFile& Load(const std::string& path) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(path, ec);
    const auto size = std::filesystem::file_size(path, ec);
    auto& files = engine::Engine::Current().RunLocal<ParsedFiles>().byPath;
    if (auto it = files.find(path);
        it != files.end() && it->second.written == written && it->second.size == size) {
        return it->second;
    }
    ParsedFile parsed = Parse(path);
    parsed.written = written;
    parsed.size = size;
    return files[path] = std::move(parsed);
}

// The next node after node in document order, staying below root.
pugi::xml_node NextInDocument(pugi::xml_node node, const pugi::xml_node& root) {
    if (pugi::xml_node child = node.first_child()) return child;
    while (node && node != root) {
        if (pugi::xml_node sibling = node.next_sibling()) return sibling;
        node = node.parent();
    }
    return {};
}

bool HasStoredSettings() {
    return platform::Services::HasCurrent();
}

}  // namespace

void LocalizationManager::Awake() {
    // A choice the player made wins; until then every scene follows the device's language.
    const bool stored = HasStoredSettings() && platform::Prefs().HasKey(kLangKey);
    currentLangCode =
        stored ? platform::Prefs().GetString(kLangKey, defaultLangCode) : GetSystemLanguageCode();
    LoadLanguage(currentLangCode);
    // A run that starts in a CJK language brings its font in (the browser's); its texts are
    // set again once it is there.
    refreshFonts_ = WaitForFont(currentLangCode);
}

std::shared_ptr<const pugi::xml_document> LocalizationManager::ParseLanguageText(
    std::string_view text, std::string& problem) {
    auto document = platform::ParseXml(text, problem);
    if (!document) return nullptr;
    if (!document->child("Resources")) {
        problem = "no \"Resources\" root element";
        return nullptr;
    }
    return document;
}

std::string LocalizationManager::GetLocalizedTextForTag(const std::string& tag) const {
    return FindTextForTag(xEleRoot, tag);
}

std::string LocalizationManager::FindTextForTag(const pugi::xml_node& root,
                                                const std::string& tag) {
    if (!root) return "";
    for (pugi::xml_node node = root.first_child(); node; node = NextInDocument(node, root)) {
        if (node.type() != pugi::node_element || std::strcmp(node.name(), "string") != 0) continue;
        const pugi::xml_attribute name = node.attribute("name");
        if (name && tag == name.value()) return node.attribute("text").value();
    }
    return "";
}

void LocalizationManager::SetLanguage(const std::string& langCode) {
    const std::string code = langCode;  // the caller's text may be one of our own fields
    if (WaitForFont(code)) {
        waitingFor_ = code;
        return;
    }
    waitingFor_.clear();
    SwitchTo(code);
}

void LocalizationManager::SwitchTo(const std::string& code) {
    LoadLanguage(code);
    if (HasStoredSettings()) platform::Prefs().SetString(kLangKey, code);
    currentLangCode = code;
    OnLanguageChangedEvent.Invoke(code);
}

bool LocalizationManager::WaitForFont(const std::string& langCode) {
    return platform::FontFiles::IsCjkLanguage(langCode) &&
           platform::FontFiles::FetchCjkFont() == platform::FontFetch::Loading;
}

void LocalizationManager::Update() {
    if (waitingFor_.empty() && !refreshFonts_) return;
    const platform::FontFetch fetch = platform::FontFiles::FetchCjkFont();
    if (fetch == platform::FontFetch::Loading) return;
    if (auto* ui = engine::UiModule::Of(engine())) ui->fonts().Refresh();
    refreshFonts_ = false;
    if (waitingFor_.empty()) return;
    const std::string code = std::exchange(waitingFor_, std::string());
    // Without its font the language could not be read: the one in use stays.
    if (fetch == platform::FontFetch::Failed) {
        platform::Log::Debug("Localization: no font for " + code + "; the language stays " +
                             currentLangCode);
        return;
    }
    SwitchTo(code);
}

std::string LocalizationManager::GetSystemLanguageCode() {
    return LanguageCodeForName(platform::Device::SystemLanguageName());
}

std::string LocalizationManager::LanguageCodeForName(const std::string& languageName) {
    for (const auto& [word, code] : kSystemLanguages) {
        if (languageName.find(word) != std::string::npos) return std::string(code);
    }
    return "EN";
}

void LocalizationManager::InitLanguageXML(const std::string& langCode,
                                          std::shared_ptr<const pugi::xml_document>& document) {
    std::string resource = ResourceName(langCode);
    if (!IsTextResource(resource)) resource = kFallbackFile;
    const ParsedFile* file = &Load(FilePath(resource));
    if (!file->document && resource != kFallbackFile) {
        platform::Log::Debug("Localization: " + resource + " cannot be used (" + file->problem +
                             "); using " + kFallbackFile);
        resource = kFallbackFile;
        file = &Load(FilePath(resource));
    }
    if (!file->document) {
        platform::Log::Debug(std::string("Localization: ") + kFallbackFile + " cannot be used (" +
                             file->problem + "); texts stay empty");
    }
    document = file->document;
}

void LocalizationManager::LoadLanguage(const std::string& langCode) {
    InitLanguageXML(langCode, xDocLocalizedText);
    xEleRoot = xDocLocalizedText ? xDocLocalizedText->child("Resources") : pugi::xml_node();
}
