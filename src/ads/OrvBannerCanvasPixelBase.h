// On a canvas that shares the screen with the ad banner: while a banner is on the screen, the
// listed panels give up the banner's strip (90 density-independent pixels, in canvas units):
// their bottom edges rise by it under a banner at the bottom, their top edges come down by it
// under one at the top, so nothing of the screen sits under the banner. The room follows the
// banner actually shown, not the loads the adapter announces.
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
    /// The canvas whose scale factor is read (unset: the canvas the component sits in).
    engine::Weak<engine::Canvas> canvasLocal;
    /// The panels to move.
    std::vector<engine::Weak<engine::RectTransform>> panels;
    /// The screen's dots per inch, read from the device when the component is made.
    float dotsPerInch = platform::Device::Dpi();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    /// Makes room for the banner where the adapter shows it (true) or puts the panels back.
    void OnBannerShow(bool isShow);
    /// The banner's height in canvasLocal's units.
    float BannerHeight() const;

  private:
    void ApplyCurrent();
    void Apply(float bottom, float top);

    bool shown_ = false;
    float appliedScale_ = 0;  // the scale factor the room was last measured with
};
