// The tunable attributes of a car. A member's name followed by the car number is the stored
// key of that car's tuning level (car 3's engine level is "engine3").
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class TuneKey { engine = 0, suspension = 1, fuel = 2, speed = 3, nitro = 4 };

/// Every tuning attribute in enum order.
inline constexpr std::array<TuneKey, 5> kAllTuneKeys = {
    TuneKey::engine, TuneKey::suspension, TuneKey::fuel, TuneKey::speed, TuneKey::nitro};

/// The member's name as text ("engine", "suspension", "fuel", "speed", "nitro").
std::string_view TuneKeyName(TuneKey key);
/// The member with that exact name, or none.
std::optional<TuneKey> TuneKeyFromName(std::string_view name);
/// The stored key of a car's tuning level: name + car number ("speed4").
std::string TuneCarKey(TuneKey key, int carId);
