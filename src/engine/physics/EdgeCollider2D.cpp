/*
 * Hands its points to the builder, which makes one two-sided segment per neighbouring pair.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/FixtureBuilder.h"

namespace engine {

void EdgeCollider2D::BuildShapes(FixtureBuilder& builder) const {
    builder.AddEdges(points);
}

}  // namespace engine
