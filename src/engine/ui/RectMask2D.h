// Clips everything below its object to its rectangle (the visible area of a scroll view).
// Clipping is axis-aligned on screen; touches outside the area do not reach the clipped
// elements. The canvas applies it while it walks the hierarchy.
#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Marks an object whose rectangle clips its children while the component is enabled.
class RectMask2D : public Component {};

}  // namespace engine
