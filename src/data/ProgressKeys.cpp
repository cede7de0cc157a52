/*
 * Builds the progress keys and recognises texts of the same shapes. The checks cut off the prefix
 * with StartsWith and pass what is left to IsPlainNumber, so a prefix changed in a builder must
 * change in its check too. The builders take ids as they come: a negative one yields a key that
 * the checks refuse.
 */
#include "data/ProgressKeys.h"

#include "data/TuneKey.h"

std::string ProgressKeys::Car(int carId) {
    return "Car" + std::to_string(carId);
}

std::string ProgressKeys::Level(int stageId) {
    return "Level" + std::to_string(stageId);
}

std::string ProgressKeys::MaxDistance(int carId, int stageId) {
    return "MAX_" + std::to_string(carId) + "_" + std::to_string(stageId);
}

std::string ProgressKeys::LevelStage(int stageId) {
    return "LEVEL_STAGE_" + std::to_string(stageId);
}

bool ProgressKeys::IsMaxDistance(std::string_view key) {
    std::string_view rest;
    if (!StartsWith(key, "MAX_", rest)) return false;
    const size_t split = rest.find('_');
    // The split is at the first underscore, so a further one lands in the stage part and fails as
    // a non-digit: "MAX_3_12" passes as 3 and 12, "MAX_3_1_2" does not.
    return split != std::string_view::npos && IsPlainNumber(rest.substr(0, split)) &&
           IsPlainNumber(rest.substr(split + 1));
}

bool ProgressKeys::IsLevelStage(std::string_view key) {
    std::string_view rest;
    return StartsWith(key, "LEVEL_STAGE_", rest) && IsPlainNumber(rest);
}

bool ProgressKeys::IsTuneCar(std::string_view key) {
    std::string_view rest;
    for (TuneKey tune : kAllTuneKeys)
        if (StartsWith(key, TuneKeyName(tune), rest) && IsPlainNumber(rest)) return true;
    return false;
}

// Car and stage numbers are written without sign or leading zeros and fit an int.
bool ProgressKeys::IsPlainNumber(std::string_view text) {
    // Nine digits reach 999999999, which fits a 32-bit int; every longer text is refused, even one
    // whose value would fit.
    if (text.empty() || text.size() > 9) return false;
    // "0" passes but "07" does not, so each number has one spelling.
    if (text.size() > 1 && text.front() == '0') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool ProgressKeys::StartsWith(std::string_view text, std::string_view prefix,
                              std::string_view& rest) {
    if (!text.starts_with(prefix)) return false;
    rest = text.substr(prefix.size());
    return true;
}
