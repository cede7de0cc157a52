// How a canvas turns screen pixels into canvas units: a constant factor, or a factor that
// fits a reference resolution to the screen, matching its width, its height or a blend of both
// (the log-average of the two ratios, so the blend is symmetric for larger and smaller screens),
// or expanding the canvas so the whole reference rectangle fits on any screen shape (a layout
// made for the reference then never leaves the screen; the extra room goes to the edges).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    /// Constant factor or fit to the reference resolution.
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// The screen size the layout was made for, pixels.
    Vec2 referenceResolution{800, 600};
    /// How the reference resolution is fitted in ScaleWithScreenSize mode.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height, values between blend them (MatchWidthOrHeight).
    float matchWidthOrHeight = 0;
    /// Pixels per canvas unit in ConstantPixelSize mode.
    float scaleFactor = 1;

    /// Pixels per canvas unit on a screen of that size (pixels).
    float ScaleFactorFor(Vec2 screen) const;
};

}  // namespace engine
