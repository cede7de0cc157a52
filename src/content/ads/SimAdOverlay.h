// What the simulated ad SDK shows, drawn by the game over everything, as a real SDK draws its
// own views over the app: the banner strip (90 density-independent pixels, at the bottom or
// the top) and full-screen ads with a countdown and a close button ("BtnCloseAd"; a rewarded
// video offers it once its countdown has run out).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/device.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace platform::sim {
class SimAdSdk;
}

namespace content {

class SimAdOverlay : public engine::Component {
  public:
    /// The SDK whose screen is drawn (outlives the overlay: the engine's module owns it).
    platform::sim::SimAdSdk* sdk = nullptr;
    engine::Weak<engine::GameObject> banner;
    engine::Weak<engine::GameObject> fullScreen;
    engine::Weak<engine::GameObject> closeButton;
    engine::Weak<engine::Text> title;
    engine::Weak<engine::Text> countdown;

    /// The screen's dots per inch: the strip is 90 density-independent pixels high on it.
    float dotsPerInch = platform::Device::Dpi();

    void LateUpdate() override;

  private:
    void ShowBanner(bool visible, bool top);
    void ShowFullScreen(bool visible, const std::string& adType, double secondsLeft);

    bool bannerOnTop_ = false;  // built at the bottom
    float bannerHeight_ = 0;    // canvas units, as last laid out
};

/// Builds the overlay's canvas under parent (the locator's kept object) over sdk.
void AddSimAdOverlay(engine::GameObject* parent, platform::sim::SimAdSdk& sdk);

}  // namespace content
