/*
 * Draws what the simulated ad SDK reports as its screen: a banner strip and a full-screen ad card
 * on one canvas sorted above the game. The objects are built once, hidden, and after that
 * LateUpdate polls the SDK each frame and shows, hides and refreshes them from its answer. The
 * overlay decides nothing about an ad's life: the close button just tells the SDK to close, and
 * the card goes away when a later poll reports no full-screen ad. The built objects are held
 * weakly, so each one is checked before use.
 */
#include "content/ads/SimAdOverlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sim/SimAdSdk.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kOverlayOrder = 10000;  // over every screen of the game
constexpr float kBannerHeight = 90;   // density-independent pixels
constexpr float kBaseDpi = 160;       // where a density-independent pixel is one pixel
constexpr Color kBannerColor = Color::Rgb(250, 250, 250);
constexpr Color kAdInk = Color::Rgb(40, 40, 40);
constexpr Color kAdBadge = Color::Rgb(255, 196, 40);

// A type that matches neither video name is titled as a plain interstitial.
std::string TitleOf(const std::string& adType) {
    if (adType == "rewarded_video_interstitial") return "Test Ad: rewarded video";
    if (adType == "video_interstitial") return "Test Ad: video";
    return "Test Ad: interstitial";
}

engine::GameObject* BuildBanner(engine::GameObject* canvas) {
    engine::GameObject* strip =
        kit::MakeRect(canvas, "SimAdBanner", {0.5f, 0}, {0, kBannerHeight / 2}, {0, kBannerHeight});
    auto* rect = engine::RectTransform::Of(strip);
    // Anchoring to both bottom corners makes the strip as wide as the canvas, so the zero width in
    // sizeDelta means no extra width rather than no strip.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->sizeDelta = {0, kBannerHeight};
    auto* back = strip->AddComponent<engine::Image>();
    back->color = kBannerColor;
    kit::MakePanel(strip, "SimAdBadge", {0, 0.5f}, {50, 0}, {64, 36}, kAdBadge, 8);
    kit::MakeLabel(strip, "SimAdBadgeText", "AD", 20, {0, 0.5f}, {50, 0}, {64, 36},
                   engine::TextAnchor::MiddleCenter, kAdInk);
    kit::MakeLabel(strip, "SimAdBannerText", "Test Ad: banner", 26, {0.5f, 0.5f}, {0, 0}, {700, 60},
                   engine::TextAnchor::MiddleCenter, kAdInk, false);
    return strip;
}

}  // namespace

void AddSimAdOverlay(engine::GameObject* parent, platform::sim::SimAdSdk& sdk) {
    engine::Engine& engine = parent->engine();
    engine::GameObject* canvas = engine.CreateObject("SimAds", parent);
    kit::AddCanvas(*canvas, kOverlayOrder);

    // The component sits on the canvas object, not on the banner or the card, because it has to
    // keep polling while both of those are inactive.
    auto* overlay = canvas->AddComponent<SimAdOverlay>();
    overlay->sdk = &sdk;
    overlay->banner = BuildBanner(canvas);

    engine::GameObject* full =
        kit::MakeRect(canvas, "SimAdFullScreen", {0.5f, 0.5f}, {0, 0}, {0, 0});
    kit::Stretch(full);
    full->AddComponent<engine::Image>()->color = Color::Rgb(18, 22, 38);
    kit::MakePanel(full, "SimAdCard", {0.5f, 0.5f}, {0, 10}, {760, 420}, Color::Rgb(245, 245, 245),
                   24);
    overlay->title = kit::MakeLabel(full, "SimAdTitle", "", 40, {0.5f, 0.5f}, {0, 90}, {700, 60},
                                    engine::TextAnchor::MiddleCenter, kAdInk);
    overlay->countdown = kit::MakeLabel(full, "SimAdCountdown", "", 28, {0.5f, 0.5f}, {0, -20},
                                        {700, 50}, engine::TextAnchor::MiddleCenter, kAdInk, false);
    engine::Button* close =
        kit::MakeButton(full, "BtnCloseAd", "X", {1, 1}, {-60, -60}, {80, 80}, kit::palette::kRed);
    // The listener outlives this call, so it keeps a plain pointer to the SDK, which must live as
    // long as the button can be pressed.
    platform::sim::SimAdSdk* sim = &sdk;
    close->onClick.AddListener([sim] { sim->Close(); });
    overlay->closeButton = close->gameObject();
    engine::FocusScope::Add(full, {close});
    overlay->fullScreen = full;
    // Both parts start hidden and wait for the first LateUpdate to show what the SDK reports; the
    // title and countdown are still blank here.
    full->SetActive(false);
    overlay->banner.get()->SetActive(false);
}

void SimAdOverlay::LateUpdate() {
    if (!sdk) return;
    const platform::sim::AdSimScreen screen = sdk->Screen();
    ShowBanner(screen.bannerVisible, screen.bannerPosition == platform::AdBannerPosition::Top);
    ShowFullScreen(screen.fullScreenType.has_value(), screen.fullScreenType.value_or(""),
                   screen.fullScreenSecondsLeft);
}

void SimAdOverlay::ShowBanner(bool visible, bool top) {
    engine::GameObject* strip = banner.get();
    if (!strip) return;
    if (strip->activeSelf() != visible) strip->SetActive(visible);
    if (!visible) return;
    // As high as a real banner on this screen: 90 dips, in the overlay canvas's units. Laid out
    // again only when that or its edge changes: this runs every frame.
    const auto* canvas = gameObject()->GetComponent<engine::Canvas>();
    // With no canvas, or one whose scale is not yet known, a scale of 1 avoids dividing by zero
    // below.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    // At 320 dots per inch the strip is 180 pixels high; on a canvas scaled by 2 that is 90 canvas
    // units.
    const float height = (dotsPerInch / kBaseDpi) * kBannerHeight / scale;
    // The stored height starts at 0, so the first visible frame gets past this test and replaces
    // the height the strip was built with.
    if (top == bannerOnTop_ && height == bannerHeight_) return;
    bannerOnTop_ = top;
    bannerHeight_ = height;
    auto* rect = engine::RectTransform::Of(strip);
    rect->sizeDelta = {0, height};
    // Anchors and pivot share the same edge, 1 for the top and 0 for the bottom, so an anchored
    // position of zero sets the strip flush against it.
    const float y = top ? 1.0f : 0.0f;
    rect->SetAnchors({0, y}, {1, y});
    rect->pivot = {0.5f, y};
    rect->SetAnchoredPosition({0, 0});
}

void SimAdOverlay::ShowFullScreen(bool visible, const std::string& adType, double secondsLeft) {
    engine::GameObject* full = fullScreen.get();
    if (!full) return;
    if (full->activeSelf() != visible) full->SetActive(visible);
    if (!visible) return;
    // Rounded up so that the count reaches 0 only when no time is left: 0.3 seconds still shows 1
    // and still holds back a rewarded video's close button.
    const int seconds = static_cast<int>(std::ceil(secondsLeft));
    if (engine::Text* t = title.get()) t->text = TitleOf(adType);
    if (engine::Text* c = countdown.get())
        c->text = seconds > 0 ? "Closes in " + std::to_string(seconds) : "Thanks for watching";
    const bool closable = adType != "rewarded_video_interstitial" || seconds <= 0;
    if (engine::GameObject* button = closeButton.get(); button && button->activeSelf() != closable)
        button->SetActive(closable);
}

}  // namespace content
