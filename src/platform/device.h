// What the game asks of the device it runs on: the name of the system language, in English
// ("French"), taken from the device's preferred locales (the LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG variables on a desktop); internet reachability; the operating system and the model;
// opening an address in the browser, store app or mail app; the one-button message dialog.
// Without a display (headless runs, tests) nothing is opened: the address goes to the debug
// log instead. Tests set the language with an override.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

class Device {
  public:
    /// The English name of the system language ("French", "Japanese"), or "Unknown".
    static std::string SystemLanguageName();
    /// The English name for a language code ("fr", "pt-BR", "de_AT.UTF-8"), or "Unknown".
    static std::string LanguageNameForCode(const std::string& code);

    /// True when the device reports internet reachability (false for an offline run).
    static bool IsInternetReachable();
    /// The operating system's name ("Linux", "Windows", "Android").
    static std::string OperatingSystemName();
    /// The operating system with its version ("Linux 6.1.0-18-amd64").
    static std::string OperatingSystem();
    /// The device's model name (the machine's product name, else its type such as "x86_64").
    static std::string DeviceModel();
    /// Opens address (https:, mailto:) with the system's handler, through SDL and never a
    /// shell. Without a display it opens nothing and logs "Device: open " + address.
    static void OpenURL(const std::string& address);

    /// Draws the one-button dialog (the game's own modal panel, never a blocking system box).
    using DialogPresenter =
        std::function<void(const std::string& message, const std::string& button)>;
    /// Shows the one-button dialog with message and a closing button captioned button; logs
    /// "Device: dialog " + message. Until the game installs a presenter the log line is all
    /// (and one more line says so, once per run).
    static void ShowDialog(const std::string& message, const std::string& button);
    /// Installs what draws the dialog; empty removes it.
    static void SetDialogPresenter(DialogPresenter presenter);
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
