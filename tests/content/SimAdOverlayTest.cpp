// The simulated ad network's banner strip is as high as a real banner on the screen it is drawn
// on, 90 density-independent pixels, whatever the window's size: the room the screens make for
// it (the same formula) is then exactly its height.
#include <gtest/gtest.h>

#include "content/ads/SimAdOverlay.h"
#include "engine/core/Engine.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "platform/sim/SimAdSdk.h"

namespace {

struct Case {
    int width, height;
    float dotsPerInch;
    float stripPixels;
};

// The strip's height and bottom edge in screen pixels, once the banner is up.
std::pair<float, float> StripOnScreen(const Case& c) {
    engine::Engine engine;
    engine.AddModule<engine::Renderer>(
        std::make_unique<engine::NullRenderBackend>(c.width, c.height));
    platform::sim::SimAdSdk sdk(
        {}, [&] { return engine.time().realtimeSinceStartup; }, [] { return true; });
    engine::GameObject* root = engine.CreateObject("Root");
    content::AddSimAdOverlay(root, sdk);
    auto* overlay = root->GetComponentInChildren<content::SimAdOverlay>();
    overlay->dotsPerInch = c.dotsPerInch;
    auto runFor = [&](double seconds) {
        const double end = engine.time().realtimeSinceStartup + seconds;
        while (engine.time().realtimeSinceStartup < end) {
            sdk.Pump();
            engine.Frame();
        }
    };
    sdk.Init();
    runFor(1);
    sdk.RequestBannerSmart("default");
    runFor(1.5);
    sdk.ShowBanner("default", platform::AdBannerPosition::Bottom);
    runFor(0.1);
    const auto corners =
        overlay->banner.get()->GetComponent<engine::RectTransform>()->GetScreenCorners();
    float top = 1e9f, bottom = -1e9f;
    for (engine::Vec2 corner : corners) {
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {bottom - top, bottom};
}

TEST(SimAdOverlayTest, TheStripIsNinetyDipsHighOnEveryScreen) {
    const Case cases[] = {{1280, 720, 160, 90},
                          {2560, 1440, 160, 90},
                          {1280, 720, 320, 180},
                          {1024, 768, 96, 54},
                          {1920, 1080, 96, 54}};
    for (const Case& c : cases) {
        const auto [pixels, bottom] = StripOnScreen(c);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                                 std::to_string(c.dotsPerInch) + " dpi";
        EXPECT_NEAR(pixels, c.stripPixels, 0.5f) << what;
        EXPECT_NEAR(bottom, c.height, 0.5f) << what << ": at the screen's bottom edge";
    }
}

}  // namespace
