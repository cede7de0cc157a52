// The sky: a gradient over the camera's view from the top colour overhead through a middle
// colour to the horizon colour at the view's bottom, drawn each frame only down to where the
// scenery in front (the farthest range) surely covers it.
#pragma once

#include <vector>

#include "content/stages/RidgeBand.h"
#include "engine/render/DrawableComponent.h"

namespace content {

class SkyGradient : public engine::DrawableComponent {
  public:
    /// Colours at the view's top, at middleAt, and at the view's bottom.
    engine::Color top, middle, horizon;
    /// Where the middle colour sits, share of the view's height from the top (0..1).
    float middleAt = 0.42f;
    /// The farthest range; the sky stops just under its lowest point in view.
    engine::Weak<RidgeBand> front;

    void DrawWorld(const engine::Camera& camera, engine::RenderBackend& backend) override;

  private:
    std::vector<engine::Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace content
