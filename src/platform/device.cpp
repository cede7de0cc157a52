#include "platform/device.h"

#include <SDL.h>
#include <SDL_locale.h>
#include <SDL_misc.h>
#include <SDL_stdinc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/process.h"
#include "platform/services.h"

namespace platform {

namespace {

// The value lives inside the function so that it is built on first use, whatever the order in
// which other static objects start. Callers get a reference and assign through it; the two
// functions below work the same way.
std::optional<std::string>& LanguageOverride() {
    static std::optional<std::string> name;
    return name;
}

Device::DialogPresenter& Presenter() {
    static Device::DialogPresenter presenter;
    return presenter;
}

AddressOpenerOverride::Opener& OpenerOverride() {
    static AddressOpenerOverride::Opener opener;
    return opener;
}

std::function<void()>& QuitHandler() {
    static std::function<void()> handler;
    return handler;
}

constexpr float kBaselineDpi = 160;

// A display is there when SDL's video runs on a real driver; the dummy and off-screen drivers
// of headless runs (and tests, which start no video at all) have none.
bool HasDisplay() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    // The view makes the comparisons below look at the characters; comparing the raw pointers
    // would not.
    const std::string_view name(driver);
    return name != "dummy" && name != "offscreen" && name != "evdev";
}

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// The first line of a small system file (a name the firmware gives), empty when unreadable.
std::string FirstLineOf(const char* path) {
    const FileText file = ReadTextFile(path, 4096);
    if (!file.text) return "";
    return Trimmed(file.text->substr(0, file.text->find('\n')));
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
        // The first character that is not a letter ends the code, so "_", "-", "." and ":" all
        // work as separators, and a text that starts with one gives an empty code.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

std::string CodeFromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    // Only the first, most preferred locale is used. Its text belongs to the array SDL allocated,
    // so it is copied before the array is freed.
    std::string code = locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    return code;
}

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so an empty LC_ALL still lets LANG decide.
    return value && *value ? value : nullptr;
}

bool IsPlainLocale(std::string_view locale) {
    return locale == "C" || locale.starts_with("C.") || locale == "POSIX";
}

// The message language as POSIX and gettext read it: LANGUAGE first, unless the locale (LC_ALL,
// then LC_MESSAGES, then LANG) is the plain C locale, which turns LANGUAGE off. None when no
// variable is set (the platform's preferred locales answer then).
std::optional<std::string> CodeFromEnvironment() {
    const char* locale = Variable("LC_ALL");
    if (!locale) locale = Variable("LC_MESSAGES");
    if (!locale) locale = Variable("LANG");
    const char* language = Variable("LANGUAGE");
    // With LANGUAGE "fr:en" and LANG "de_DE.UTF-8" the result is "fr:en", which becomes French.
    // With LC_ALL "C.UTF-8" the same LANGUAGE is passed over and "C.UTF-8" is returned; its code
    // "c" is not in the table, so the name is "Unknown". LANGUAGE also counts when no locale
    // variable is set.
    if (language && !(locale && IsPlainLocale(locale))) return std::string(language);
    if (locale) return std::string(locale);
    return std::nullopt;
}

// Blanks and control characters would let an address run on into something else.
bool HasUnsafeCharacter(const std::string& address) {
    for (char c : address) {
        // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would pass for
        // control characters; the cast keeps them above 0x7F.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return true;
    }
    return false;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string Device::LanguageNameForCode(const std::string& code) {
    const std::string language = LanguagePart(code);
    for (const auto& [iso, name] : kLanguageNames) {
        // Whole codes are compared, so a three-letter code such as "fil" does not match "fi" and
        // ends as "Unknown".
        if (iso == language) return std::string(name);
    }
    return "Unknown";
}

std::string Device::SystemLanguageName() {
    // A forced name is returned as it stands, without a look in the table, so it need not be a
    // language the table knows.
    if (const auto& forced = LanguageOverride()) return *forced;
    // The variables first: SDL reads them too, but with LANG before LC_ALL.
    const std::optional<std::string> code = CodeFromEnvironment();
    return LanguageNameForCode(code ? *code : CodeFromSdl());
}

bool Device::IsInternetReachable() {
    // Nothing is probed on the network: the answer is the offline setting of the current services,
    // and without any services the device counts as online.
    return !Services::HasCurrent() || !Services::Current().offline();
}

float Device::Dpi() {
    float diagonal = 0;
    // The order matters: SDL is asked for the first display only when there is one, and a failed
    // call or a density of zero falls through to the baseline.
    if (HasDisplay() && SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0)
        return diagonal;
    return kBaselineDpi;
}

std::string Device::OperatingSystemName() {
    return SDL_GetPlatform();
}

std::string Device::OperatingSystem() {
    utsname names{};
    if (uname(&names) != 0) return OperatingSystemName();
    return std::string(names.sysname) + " " + names.release;
}

std::string Device::DeviceModel() {
    // Desktops name their product in the firmware tables; machines that do not (virtual ones,
    // boards) are known by their type.
    std::string product = FirstLineOf("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) return product;
    utsname names{};
    if (uname(&names) == 0) return names.machine;
    return "Unknown";
}

bool Device::IsOpenableAddress(const std::string& address) {
    if (HasUnsafeCharacter(address)) return false;
    for (std::string_view scheme : {"https://", "http://", "mailto:"})
        if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
    return false;
}

bool Device::OpenURL(const std::string& address) {
    if (!IsOpenableAddress(address)) {
        Log::Debug("Device: refused to open an address that is not http, https or mailto: " +
                   address);
        return false;
    }
    if (const auto& opener = OpenerOverride()) {
        Log::Debug("Device: open " + address);
        if (opener(address)) return true;
        Log::Debug("Device: cannot open " + address);
        return false;
    }
    if (!HasDisplay()) {
        Log::Debug("Device: open " + address);
        return true;
    }
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // SDL's xdg-open answers success before xdg-open has looked for a handler.
    if (!OpenWithDesktopOpener(address, 2.0)) {
        Log::Debug("Device: cannot open " + address + ": no browser or mail app answered");
        return false;
    }
#else
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Debug("Device: cannot open " + address + ": " + SDL_GetError());
        return false;
    }
#endif
    return true;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
bool Device::OpenWithDesktopOpener(const std::string& address, double seconds) {
    if (!IsOpenableAddress(address)) return false;
    std::string opener;
    const char* path = std::getenv("PATH");
    for (std::string_view dirs = path ? path : ""; opener.empty() && !dirs.empty();) {
        const size_t colon = dirs.find(':');
        const std::string dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/xdg-open";
        if (access(candidate.c_str(), X_OK) == 0) opener = candidate;
    }
    if (opener.empty()) return false;
    std::string why;
    std::unique_ptr<ChildProcess> child = ChildProcess::Start(opener, {address}, &why);
    if (!child) {
        Log::Debug("Device: " + why);
        return false;
    }
    if (child->WaitFor(seconds)) return child->exitCode() == 0;
    // Still at work: the handler it started may keep it waiting. Kept, so that it is neither
    // killed now nor left a zombie; the ended ones go at the next address.
    static std::vector<std::unique_ptr<ChildProcess>> running;
    std::erase_if(running, [](const auto& c) { return c->Ended(); });
    running.push_back(std::move(child));
    return true;
}
#endif

void Device::ShowDialog(const std::string& message, const std::string& button) {
    // One log line, whatever line breaks the message has for the panel.
    std::string line = message;
    std::replace(line.begin(), line.end(), '\n', ' ');
    Log::Debug("Device: dialog " + line);
    if (Presenter()) {
        Presenter()(message, button);
        return;
    }
    static bool noted = false;
    if (!noted) Log::Debug("Device: no dialog panel in this build yet; the message is only logged");
    noted = true;
}

void Device::SetDialogPresenter(DialogPresenter presenter) {
    Presenter() = std::move(presenter);
}

void Device::Quit() {
    // Calling an empty std::function throws, so the handler is tested first.
    if (QuitHandler()) {
        QuitHandler()();
    } else {
        Log::Debug("Device: quit asked, but nothing ends this run");
    }
}

void Device::SetQuitHandler(std::function<void()> handler) {
    QuitHandler() = std::move(handler);
}

// The exchange installs the new name and keeps the old one in a single step, which lets overrides
// nest. With "French" outside and "German" inside, the end of the inner one brings back "French"
// and the end of the outer one the state before both. They must therefore end in the reverse order
// of their creation, as scoped objects do.
SystemLanguageOverride::SystemLanguageOverride(std::string name)
    : previous_(std::exchange(LanguageOverride(), std::move(name))) {}

SystemLanguageOverride::~SystemLanguageOverride() {
    LanguageOverride() = std::move(previous_);
}

AddressOpenerOverride::AddressOpenerOverride(Opener opener)
    : previous_(std::exchange(OpenerOverride(), std::move(opener))) {}

AddressOpenerOverride::~AddressOpenerOverride() {
    OpenerOverride() = std::move(previous_);
}

}  // namespace platform
