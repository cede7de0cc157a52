// Conversions between our vectors and Box2D's (both metres); used inside the physics module only.
#pragma once

#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine {

/// Our vector as Box2D's.
inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
/// Box2D's vector as ours.
inline Vec2 ToVec(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace engine
