// A rectangle collider, centred on the object (plus offset). Metres.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    /// Width and height, metres (scaled by the object's scale).
    Vec2 size{1, 1};

  protected:
    /// Adds the shape to the builder.
    void BuildShapes(FixtureBuilder& builder) const override;
};

}  // namespace engine
