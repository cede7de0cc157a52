// One placeholder of a localised text and what replaces it ("[link]" -> the store address).
#pragma once

#include <string>
#include <utility>

struct SpecialTagReplacer {
    /// The placeholder as written in the language file.
    std::string specialTag;
    /// The text put in its place.
    std::string replaceValue;

    SpecialTagReplacer(std::string tag, std::string value)
        : specialTag(std::move(tag)), replaceValue(std::move(value)) {}
};
