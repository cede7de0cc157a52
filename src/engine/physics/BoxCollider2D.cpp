/*
 * Passes the builder a box centred on the object's origin; the builder itself adds the offset.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/FixtureBuilder.h"

namespace engine {

void BoxCollider2D::BuildShapes(FixtureBuilder& builder) const {
    builder.AddBox({}, size);
}

}  // namespace engine
