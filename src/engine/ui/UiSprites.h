// Sprites drawn in code for the user interface: a white rounded rectangle (sliced, so one
// texture serves every panel and button size), a white disc, and a vertical gradient. Tint
// them with the image colour. Textures are shared through the renderer's texture cache when
// there is a renderer.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiSprite.h"

namespace engine {

class Engine;

class UiSprites {
  public:
    /// A white rounded rectangle with corners of radius canvas units, for sliced images.
    static UiSprite RoundedRect(Engine& engine, float radius);
    /// A white rounded ring thickness canvas units wide inside a faint dark rim, its outer
    /// corners of radius canvas units, for sliced images (the focus ring).
    static UiSprite RoundedRing(Engine& engine, float radius, float thickness);
    /// A white disc, sharp up to radius canvas units, for simple images; its picture has a clear
    /// border, so the disc's whole edge shows in any rectangle it is drawn to.
    static UiSprite Circle(Engine& engine, float radius);
    /// A vertical gradient from the top colour to the bottom colour, for simple images.
    static UiSprite VerticalGradient(Engine& engine, Color top, Color bottom);
};

}  // namespace engine
