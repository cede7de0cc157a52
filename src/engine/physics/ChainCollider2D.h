// A smooth one-sided chain for terrain: things collide from the left of the walking
// direction, so points given left to right make ground that holds things from above (and
// lets them pass up through it from below). A loop collides from outside. Points in the
// object's space, metres.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class ChainCollider2D : public Collider2D {
  public:
    /// The chain's points, at least 2 (3 for a loop); for ground, left to right.
    std::vector<Vec2> points;
    /// Joins the last point back to the first.
    bool loop = false;

  protected:
    /// Adds the shape to the builder.
    void BuildShapes(FixtureBuilder& builder) const override;
};

}  // namespace engine
