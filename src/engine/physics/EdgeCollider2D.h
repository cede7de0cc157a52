// A polyline of two-sided segments (thin walls, platforms). Points in the object's space,
// metres. For terrain prefer ChainCollider2D, whose joints between edges are smooth.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
  public:
    /// The line's points, at least 2.
    std::vector<Vec2> points;

  protected:
    /// Adds the shape to the builder.
    void BuildShapes(FixtureBuilder& builder) const override;
};

}  // namespace engine
