// The popup every screen opens in: a dark backdrop that fades in and out over the screen and a
// gold-rimmed panel that pops in when the screen stack adds the screen and shrinks away when it
// removes it (on real time: popups open over a stopped race), and the title ribbon across the
// panel's top.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace kit {

/// Makes root a full-screen popup (backdrop "BlackLay", panel "Panel", the popup animation);
/// returns the panel, panelSize canvas units.
engine::GameObject* MakePopup(engine::GameObject& root, engine::Vec2 panelSize);

/// A title ribbon of colour ribbon and width across the top of panel, showing the language
/// tag's text.
void MakePopupTitle(engine::GameObject* panel, const std::string& tag, engine::Color ribbon,
                    float width);

}  // namespace kit
