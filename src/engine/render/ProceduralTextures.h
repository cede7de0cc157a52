// Textures painted in code for the game's art: gradients, tileable noisy ground, circles,
// soft puffs, rounded panels and wheels. Each call paints a new texture; share them through
// Renderer::textures() so a scene that comes back reuses them.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// A colour at a position 0..1 along a gradient.
struct GradientStop {
    float at = 0;  ///< 0 = top (or start), 1 = bottom (or end)
    Color color;
};

class ProceduralTextures {
  public:
    /// A gradient from top to bottom through stops (sorted by position).
    static std::shared_ptr<Texture> VerticalGradient(int width, int height,
                                                     const std::vector<GradientStop>& stops);
    /// A gradient from top to bottom between two colours.
    static std::shared_ptr<Texture> VerticalGradient(int width, int height, Color top,
                                                     Color bottom);
    /// A tileable ground texture: mottled noise between dark and light around base, with
    /// small stones; seed picks the pattern.
    static std::shared_ptr<Texture> NoiseGround(int size, Color base, Color dark, Color light,
                                                uint32_t seed);
    /// A filled circle with an optional outline (outline width in pixels, 0 for none).
    static std::shared_ptr<Texture> Circle(int diameter, Color fill, Color outline = {},
                                           float outlineWidth = 0);
    /// A round puff whose opacity falls off from the centre (particles, clouds, glows).
    static std::shared_ptr<Texture> SoftCircle(int diameter, Color color);
    /// A rounded rectangle with an optional outline and a soft top-to-bottom shading.
    static std::shared_ptr<Texture> RoundedRect(int width, int height, float radius, Color fill,
                                                Color outline = {}, float outlineWidth = 0);
    /// A wheel: tyre with tread, rim, spokes and hub; it looks right turning.
    static std::shared_ptr<Texture> Wheel(int diameter, Color tyre, Color rim, int spokes);

    /// Smooth tileable value noise at (x, y) with the given period (cells), 0..1.
    static float TileNoise(float x, float y, int period, uint32_t seed);
    /// The colour of a gradient at t (0..1).
    static Color Sample(const std::vector<GradientStop>& stops, float t);
};

}  // namespace engine
