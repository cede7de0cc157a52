// What the game asks of the device it runs on: the name of the system language, in English
// ("French"), from the locale variables in gettext's order (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG; LANGUAGE is passed over while the locale is the plain C one) or the platform's
// preferred locales; internet reachability; the screen's dots per inch;
// the operating system and the model; opening an address in the browser, store app or mail
// app; the one-button message dialog; quitting.
//
// Two back ends sit behind it. With a display (a windowed run) addresses open through SDL's own
// URL opening (on Linux xdg-open, run and heard out by the game, since SDL cannot say whether
// it found a browser or mail app), never a shell. Without one (headless runs, tests) nothing is
// opened: the address goes to the debug log as "Device: open " + address. On both the dialog is
// drawn by the game (never a blocking system box) and logged as "Device: dialog " + message on one
// line (its line breaks logged as blanks). Tests set the language with an override.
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
    /// Dots per inch of the screen; 160 (the baseline density) without a display.
    static float Dpi();
    /// The operating system's name ("Linux", "Windows", "Android").
    static std::string OperatingSystemName();
    /// The operating system with its version ("Linux 6.1.0-18-amd64").
    static std::string OperatingSystem();
    /// The device's model name (the machine's product name, else its type such as "x86_64").
    static std::string DeviceModel();

    /// Opens an http, https or mailto address with the system's handler, through SDL and never
    /// a shell; without a display it opens nothing and logs "Device: open " + address. False
    /// (and a log line) for any other address, or when the system could not open it.
    static bool OpenURL(const std::string& address);
    /// True for the addresses OpenURL accepts: http://, https:// or mailto:, with nothing that
    /// could break out of an address (blanks, control characters).
    static bool IsOpenableAddress(const std::string& address);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    /// The Linux desktop's opener: xdg-open from the PATH runs with the address as its one
    /// argument (never a shell), and its answer is awaited for up to seconds. False when there
    /// is none, it cannot start or it ends with an error ("no method available"); still running
    /// then (a handler it waits on), the address counts as opened.
    static bool OpenWithDesktopOpener(const std::string& address, double seconds);
#endif

    /// Draws the one-button dialog (the game's own modal panel, never a blocking system box).
    using DialogPresenter =
        std::function<void(const std::string& message, const std::string& button)>;
    /// Shows the one-button dialog with message and a closing button captioned button; logs
    /// "Device: dialog " + message on one line. Until the game installs a presenter the log line is
    /// all (and one more line says so, once per run).
    static void ShowDialog(const std::string& message, const std::string& button);
    /// Installs what draws the dialog; empty removes it.
    static void SetDialogPresenter(DialogPresenter presenter);

    /// Asks the app to end, through the handler the app installed.
    static void Quit();
    /// What Quit does (the app ends its frame loop); empty removes it.
    static void SetQuitHandler(std::function<void()> handler);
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

/// Makes Device::OpenURL hand the addresses it accepts to opener while it lives, headless
/// too (tests: a device with no browser or mail app answers false); restores the previous
/// opener when it ends.
class AddressOpenerOverride {
  public:
    using Opener = std::function<bool(const std::string& address)>;
    explicit AddressOpenerOverride(Opener opener);
    ~AddressOpenerOverride();
    AddressOpenerOverride(const AddressOpenerOverride&) = delete;
    AddressOpenerOverride& operator=(const AddressOpenerOverride&) = delete;

  private:
    Opener previous_;
};

}  // namespace platform
