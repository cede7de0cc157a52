// Many small glowing dots drawn in one batch: the stars of a night sky. Each star sits at a
// point of its object's space with a size in metres and a brightness, and twinkles slowly.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/DrawableComponent.h"
#include "engine/render/Texture.h"

namespace content {

class StarField : public engine::DrawableComponent {
  public:
    /// One star.
    struct Star {
        engine::Vec2 position;  ///< metres, in the object's space
        float size = 0.2f;      ///< metres across
        float brightness = 1;   ///< opacity 0..1 at its brightest
        float phase = 0;        ///< where in its twinkle the star starts, radians
    };
    /// The stars.
    std::vector<Star> stars;
    /// Picture of one star (a soft dot).
    std::shared_ptr<engine::Texture> texture;
    /// Tint of every star.
    engine::Color color{1, 1, 1, 1};
    /// Share of a star's brightness that comes and goes, 0..1.
    float twinkle = 0.4f;

    void DrawWorld(const engine::Camera& camera, engine::RenderBackend& backend) override;

  private:
    std::vector<engine::Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace content
