// Rounded panels and the backdrop behind a popup: the surfaces every screen lays its labels
// and buttons on.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "screens/kit/Palette.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace kit {

/// Gives image the rounded-rectangle sprite of corner radius (canvas units), sliced so the
/// corners keep their shape at any size.
engine::Image* RoundedFill(engine::Image* image, float radius);

/// A rounded panel in colour.
engine::Image* MakePanel(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, engine::Color color,
                         float radius = 18);

/// A rounded fill in colour that covers parent (drawn only: it takes no touches).
engine::Image* MakeFill(engine::GameObject* parent, const std::string& name, engine::Color color,
                        float radius);

/// The popups' panel: a gold rim round the display's dark blue, centred in parent; the face is
/// its child "Face". Returns the rim, which takes the touches.
engine::Image* MakeRimmedPanel(engine::GameObject* parent, const std::string& name,
                               engine::Vec2 size);

/// A full-screen dark backdrop that takes every touch behind a popup.
engine::Image* MakeBackdrop(engine::GameObject* parent, engine::Color color = palette::kBackdrop);

}  // namespace kit
