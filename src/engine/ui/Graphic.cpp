/*
 * Multiplies a graphic's colour by its control's tint, then scales the alpha alone by the canvas
 * groups'.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

Color Graphic::DrawColor(const UiNode& node) const {
    Color c = Multiply(color, tint_);
    c.a *= node.alpha;
    return c;
}

}  // namespace engine
