/*
 * Hands the points and loop flag to the builder, which checks and orders them.
 */
#include "engine/physics/ChainCollider2D.h"

#include "engine/physics/FixtureBuilder.h"

namespace engine {

void ChainCollider2D::BuildShapes(FixtureBuilder& builder) const {
    builder.AddChain(points, loop);
}

}  // namespace engine
