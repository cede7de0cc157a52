// On a canvas with a top bar: while a banner is open, the listed panels' top edges come down
// by the banner's height (90 density-independent pixels, in canvas units), so nothing of the
// screen sits under the banner.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/device.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class OrvBannerCanvasPixelBase : public engine::Component {
  public:
    /// The canvas whose scale factor is read.
    engine::Weak<engine::Canvas> canvasLocal;
    /// The panels to move.
    std::vector<engine::Weak<engine::RectTransform>> panels;
    /// The screen's dots per inch, read from the device when the component is made.
    float dotsPerInch = platform::Device::Dpi();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Lowers the panels' upper-right corners by the banner height (true) or puts them back.
    void OnBannerShow(bool isShow);
};
