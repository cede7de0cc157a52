// The game's buttons: a rounded, shaded face over a darker lip with a caption, and the round
// red close button of a popup.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"

namespace kit {

/// A rounded, shaded button in colour with a caption (a language tag when it starts with
/// "txt"); the object is named name.
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                           const std::string& caption, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, engine::Color color);

/// A round red button with a white cross (a popup's close button), side canvas units across,
/// named name.
engine::Button* MakeCloseButton(engine::GameObject* parent, const std::string& name,
                                engine::Vec2 anchor, engine::Vec2 position, float side);

/// Shows a button made by the kit as one that cannot be pressed now (a grey face, a dimmed
/// caption, no presses), or gives it back its colours and its presses.
void SetButtonAvailable(engine::Button* button, bool available);

/// Calls (screen->*handler)(the button's object) on every click of button while screen lives.
template <class Screen>
void Bind(engine::Button* button, Screen* screen, void (Screen::*handler)(engine::GameObject*)) {
    engine::GameObject* object = button->gameObject();
    button->onClick.AddListener(screen, [screen, object, handler] { (screen->*handler)(object); });
}

}  // namespace kit
