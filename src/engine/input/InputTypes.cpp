/*
 * Translates between the input enums and their lower-case text names, in both directions. Keys
 * combine a table of named keys with arithmetic over the letter, digit and function-key runs of
 * the enum, so each of those runs must stay contiguous and in order. Controller buttons use one
 * array indexed by the enum value. Lookups by name ignore case and answer None for an unknown
 * name, while a value without a name gives an empty string.
 */
#include "engine/input/InputTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace engine {

namespace {

// Correct only inside a run of consecutive enumerators, so callers check the range first: Key::A
// with 3 steps is Key::D.
Key Offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Built on the first call and shared after that. Two keys have an alias here, which matters to the
// reverse search in KeyName.
const std::map<std::string, Key>& NamedKeys() {
    static const std::map<std::string, Key> named{{"escape", Key::Escape},
                                                  {"esc", Key::Escape},
                                                  {"space", Key::Space},
                                                  {"enter", Key::Return},
                                                  {"return", Key::Return},
                                                  {"tab", Key::Tab},
                                                  {"backspace", Key::Backspace},
                                                  {"left", Key::Left},
                                                  {"right", Key::Right},
                                                  {"up", Key::Up},
                                                  {"down", Key::Down},
                                                  {"lshift", Key::LShift},
                                                  {"rshift", Key::RShift},
                                                  {"lctrl", Key::LCtrl},
                                                  {"rctrl", Key::RCtrl},
                                                  {"lalt", Key::LAlt},
                                                  {"ralt", Key::RAlt}};
    return named;
}

// Names in PadButton order.
constexpr std::array<const char*, static_cast<size_t>(PadButton::Count)> kPadNames{
    "",   "a",  "b",  "x",       "y",         "back",      "guide",      "start", "ls",
    "rs", "lb", "rb", "dpad-up", "dpad-down", "dpad-left", "dpad-right", "lt",    "rt"};

}  // namespace

Key KeyFromName(const std::string& name) {
    const std::string lower = Lower(name);
    if (auto it = NamedKeys().find(lower); it != NamedKeys().end()) return it->second;
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return Offset(Key::A, lower[0] - 'a');
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return Offset(Key::Num0, lower[0] - '0');
    // The length limit leaves std::stoi at most two digits, so it cannot overflow. "f12" gives n =
    // 12 and lands 11 steps after F1; "f0" and "f13" fall through to None. A lone "f" was already
    // taken as a letter.
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f' &&
        std::all_of(lower.begin() + 1, lower.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int n = std::stoi(lower.substr(1));
        if (n >= 1 && n <= 12) return Offset(Key::F1, n - 1);
    }
    return Key::None;
}

std::string KeyName(Key key) {
    const int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z)
        return std::string(1, static_cast<char>('a' + k - static_cast<int>(Key::A)));
    if (key >= Key::Num0 && key <= Key::Num9)
        return std::string(1, static_cast<char>('0' + k - static_cast<int>(Key::Num0)));
    if (key >= Key::F1 && key <= Key::F12) {
        // Appended rather than "f" + number: g++ 12's -Wrestrict misreads the latter at -O3.
        std::string name(1, 'f');
        name += std::to_string(k - static_cast<int>(Key::F1) + 1);
        return name;
    }
    // Keys with two names get a fixed one here, because the search below returns the
    // alphabetically first match, which for Escape would be "esc".
    if (key == Key::Escape) return "escape";
    if (key == Key::Return) return "enter";
    for (const auto& [name, named] : NamedKeys())
        if (named == key) return name;
    return "";
}

PadButton PadButtonFromName(const std::string& name) {
    const std::string lower = Lower(name);
    if (lower.empty()) return PadButton::None;
    // Starts at 1, since slot 0 holds the empty name of None.
    for (size_t i = 1; i < kPadNames.size(); ++i)
        if (lower == kPadNames[i]) return static_cast<PadButton>(i);
    return PadButton::None;
}

std::string PadButtonName(PadButton button) {
    const auto i = static_cast<size_t>(button);
    // The bound also covers Count, which has no slot in the array.
    return i < kPadNames.size() ? kPadNames[i] : "";
}

}  // namespace engine
