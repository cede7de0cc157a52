/*
 * Finds a caption by tag in three steps: the scene's localization manager, the built-in English
 * table, then the tag itself.
 */
#include "race/EndScreenTexts.h"

#include <map>

#include "engine/core/Engine.h"
#include "ui/LocalizationManager.h"

namespace {

std::string English(const std::string& tag) {
    // Built on the first call and shared by later ones.
    static const std::map<std::string, std::string> english = {
        {"txt-paused", "PAUSED"},       {"txt-resume", "RESUME"},
        {"txt-restart", "RESTART"},     {"txt-home", "HOME"},
        {"txt-replay", "REPLAY"},       {"txt-distance", "Distance"},
        {"txt-best", "Best"},           {"txt-game-over", "GAME OVER"},
        {"txt-you-win", "YOU WIN!"},    {"txt-bonus", "Bonus"},
        {"txt-reward", "Reward"},       {"txt-tap-continue", "Tap to continue"},
        {"txt-stage-clear", "STAGE CLEAR!"},
    };
    // An unknown tag comes back unchanged, so "txt-foo" shows as "txt-foo" rather than as an empty
    // caption.
    auto it = english.find(tag);
    return it == english.end() ? tag : it->second;
}

}  // namespace

// An empty localized text counts as missing and falls through to English, as does having no
// running engine or no manager.
std::string EndScreenTexts::ForTag(const std::string& tag) {
    // Only a manager the scene already carries is asked: building a screen must not add one.
    if (engine::Engine::HasCurrent())
        if (auto* texts = engine::Engine::Current().FindObjectOfType<LocalizationManager>())
            if (std::string text = texts->GetLocalizedTextForTag(tag); !text.empty()) return text;
    return English(tag);
}
