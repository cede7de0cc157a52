// How a canvas turns screen pixels into canvas units: a constant factor, or a factor that
// fits a reference resolution to the screen, matching its width, its height or a blend of both
// (the log-average of the two ratios, so the blend is symmetric for larger and smaller screens).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    /// Constant factor or fit to the reference resolution.
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// The screen size the layout was made for, pixels.
    Vec2 referenceResolution{800, 600};
    /// 0 matches the width, 1 the height, values between blend them.
    float matchWidthOrHeight = 0;
    /// Pixels per canvas unit in ConstantPixelSize mode.
    float scaleFactor = 1;

    /// Pixels per canvas unit on a screen of that size (pixels).
    float ScaleFactorFor(Vec2 screen) const;
};

}  // namespace engine
