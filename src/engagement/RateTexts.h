// Small helpers the rating screen's parts share: a text from the current language, and the
// switches of optional objects and labels.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace rate_texts {

/// The current language's text for tag ("" when there is none).
std::string Localized(const std::string& tag);
/// Sets label (when present) to the current language's text for tag.
void SetLocalized(const engine::Weak<engine::Text>& label, const std::string& tag);
/// Shows or hides object when present.
void Show(const engine::Weak<engine::GameObject>& object, bool shown);
/// Shows or hides label's object when present.
void Show(const engine::Weak<engine::Text>& label, bool shown);

}  // namespace rate_texts
