// The language texts as code below the screens reads them: the locator's no-internet dialog
// takes its message and button from here. The scene's localization manager implements it, and
// the locator finds it among the scene's components.
#pragma once

#include <string>

class LocalizedTexts {
  public:
    virtual ~LocalizedTexts() = default;
    /// The current language's text for tag, or "" when the tag has no entry.
    virtual std::string GetLocalizedTextForTag(const std::string& tag) const = 0;
};
