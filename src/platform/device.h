// What the game asks of the device it runs on. For now: the name of the system language, in
// English ("French"), taken from the device's preferred locales (the LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG variables on a desktop). Tests set the language with an override.
#pragma once

#include <optional>
#include <string>

namespace platform {

class Device {
  public:
    /// The English name of the system language ("French", "Japanese"), or "Unknown".
    static std::string SystemLanguageName();
    /// The English name for a language code ("fr", "pt-BR", "de_AT.UTF-8"), or "Unknown".
    static std::string LanguageNameForCode(const std::string& code);
};

/// Makes Device::SystemLanguageName answer name while it lives (tests); restores the previous
/// answer when it ends.
class SystemLanguageOverride {
  public:
    explicit SystemLanguageOverride(std::string name);
    ~SystemLanguageOverride();
    SystemLanguageOverride(const SystemLanguageOverride&) = delete;
    SystemLanguageOverride& operator=(const SystemLanguageOverride&) = delete;

  private:
    std::optional<std::string> previous_;
};

}  // namespace platform
