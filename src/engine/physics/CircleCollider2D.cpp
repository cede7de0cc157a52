/*
 * Passes the builder a circle at the object's origin; offset and scale are applied there.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/FixtureBuilder.h"

namespace engine {

void CircleCollider2D::BuildShapes(FixtureBuilder& builder) const {
    builder.AddCircle({}, radius);
}

}  // namespace engine
