// The rating screen's pictures, painted in code: the lit and the unlit star (both white, for
// the stars' tints) and the two store badges. Shared through the renderer's texture cache;
// without a renderer (tests) nothing is painted.
#pragma once

#include "engine/ui/UiSprite.h"

namespace engine {
class Engine;
}

namespace content::rate_art {

/// A full star with a soft shine; tinted yellow when lit.
engine::UiSprite StarFull(engine::Engine& engine);
/// A hollow star: a pale face inside a strong rim; tinted white when unlit.
engine::UiSprite StarEmpty(engine::Engine& engine);
/// A store badge: a green shopping bag with a play triangle.
engine::UiSprite StoreBadge(engine::Engine& engine);
/// A store badge: a blue rounded square with a white "A" of strokes.
engine::UiSprite AppStoreBadge(engine::Engine& engine);
/// The game page's badge, where the device has no phone store.
engine::UiSprite PageBadge(engine::Engine& engine);

}  // namespace content::rate_art
