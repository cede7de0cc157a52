/*
 * Translates tuning attributes to their names and back. The names form stored keys, so renaming
 * one would cut off levels already saved under it.
 */
#include "data/TuneKey.h"

namespace {
// Indexed by the enum's values, so the order must match TuneKey.
constexpr std::array<std::string_view, 5> kNames = {"engine", "suspension", "fuel", "speed",
                                                    "nitro"};
}  // namespace

std::string_view TuneKeyName(TuneKey key) {
    const auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<TuneKey> TuneKeyFromName(std::string_view name) {
    for (TuneKey key : kAllTuneKeys)
        if (TuneKeyName(key) == name) return key;
    return std::nullopt;
}

std::string TuneCarKey(TuneKey key, int carId) {
    return std::string(TuneKeyName(key)) + std::to_string(carId);
}
