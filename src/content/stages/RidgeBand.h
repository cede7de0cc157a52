// A band of scenery under a ridge line (mountains, hills), drawn a frame at a time from only
// the part of the ridge the camera sees, and only down to where something in front surely
// covers it: the lowest ridge point in view of the band in front, or just under the lowest
// ground in view. Its colour follows the height alone, from topColour at topY to lowColour at
// lowY (object space), so it fills a row at a time.
#pragma once

#include <memory>
#include <vector>

#include "content/stages/GroundProfile.h"
#include "engine/render/DrawableComponent.h"

namespace content {

class RidgeBand : public engine::DrawableComponent {
  public:
    /// The ridge, left to right, metres in the object's space.
    std::vector<engine::Vec2> ridge;
    /// Colour at the height topY and at the height lowY (object space, metres).
    engine::Color topColour, lowColour;
    float topY = 0;
    float lowY = -40;
    /// Deepest the band reaches, object space, metres.
    float bottomY = -48;
    /// The track's ground in front of the band (none: always down to bottomY).
    std::shared_ptr<const GroundProfile> ground;
    /// The band drawn in front of this one, which covers everything under its own ridge.
    engine::Weak<RidgeBand> front;
    /// Metres under what covers the band that are still filled.
    float overlap = 1;

    /// The lowest point of the ridge in the camera's view, world metres (very low when none shows).
    float LowestInView(const engine::Camera& camera) const;
    /// World height under which the band is surely covered in the camera's view.
    float CoveredBelow(const engine::Camera& camera) const;

    void DrawWorld(const engine::Camera& camera, engine::RenderBackend& backend) override;

  private:
    engine::Color ColourAt(float y) const;
    void FlushEdge();

    std::vector<engine::Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<engine::Vec2> edge_;  // the ridge line in view, screen pixels
    std::vector<engine::Color> edgeColours_;
    bool smoothEdges_ = true;
};

}  // namespace content
