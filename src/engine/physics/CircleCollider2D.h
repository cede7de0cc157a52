// A circle collider, centred on the object (plus offset). Metres.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    /// Radius, metres (scaled by the larger of the object's scales).
    float radius = 0.5f;

  protected:
    /// Adds the shape to the builder.
    void BuildShapes(FixtureBuilder& builder) const override;
};

}  // namespace engine
