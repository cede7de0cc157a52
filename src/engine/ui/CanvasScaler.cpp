/*
 * Computes the pixels per canvas unit for a screen size, falling back to 1 when a size or factor
 * is not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = Clamp01(matchWidthOrHeight);
    // Blending logarithms makes opposite ratios cancel: ratios 2 and 0.5 at match 0.5 give logs 1
    // and -1, so 2^0 = 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
