// The texts of the pause, lost and win screens by tag ("txt-paused", "txt-bonus"): the scene's
// language when it has an entry for the tag, else the English text, so a screen never shows
// an empty caption while a language file lacks one.
#pragma once

#include <string>

class EndScreenTexts {
public:
    /// The text for tag in the scene's language, the English text, or tag itself when unknown.
    static std::string ForTag(const std::string& tag);
};
