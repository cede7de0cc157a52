/*
 * Passes its points on unchanged; the builder maps, checks and splits them.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/FixtureBuilder.h"

namespace engine {

void PolygonCollider2D::BuildShapes(FixtureBuilder& builder) const {
    builder.AddPolygon(points);
}

}  // namespace engine
