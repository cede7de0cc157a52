// The frame every popup screen of the game shares: a dark backdrop that takes every touch
// behind the popup and fades in and out, and a rounded panel in the display's colours (a gold
// rim round dark blue) that pops in when the stack adds the screen and shrinks away within the
// 0.2 s the stack leaves it when it removes it. The animations run on real time, so popups
// open and close over a stopped race.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace content::popup {

/// Makes root a full-screen popup with its backdrop ("BlackLay") and panel ("Panel") of
/// panelSize canvas units, wired to the screen's PopupAnimation; returns the panel.
engine::GameObject* BuildPopup(engine::GameObject& root, engine::Vec2 panelSize);

}  // namespace content::popup
