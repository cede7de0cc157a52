// A closed polygon collider; concave outlines and outlines with many corners are split
// into convex pieces. Points in the object's space, metres, in either winding.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  public:
    /// The outline's corners, at least 3.
    std::vector<Vec2> points;

  protected:
    /// Adds the shape to the builder.
    void BuildShapes(FixtureBuilder& builder) const override;
};

}  // namespace engine
