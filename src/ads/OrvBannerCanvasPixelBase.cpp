/*
 * Follows the adapter's banner notices while enabled and moves the panels to match. Start reads
 * the current state once, since a banner opened before the subscription sends no new notice.
 * Without a system or adapter the banner counts as closed.
 */
#include "ads/OrvBannerCanvasPixelBase.h"

#include "ads/OrvTapdaqAdapter.h"
#include "base/OrvGameSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kBannerDip = 90;
constexpr float kBaseDpi = 160;
}  // namespace

void OrvBannerCanvasPixelBase::OnEnable() {
    OrvTapdaqAdapter::onBannerOpened.Add(this, &OrvBannerCanvasPixelBase::OnBannerShow);
}

void OrvBannerCanvasPixelBase::OnDisable() {
    OrvTapdaqAdapter::onBannerOpened.Remove(this, &OrvBannerCanvasPixelBase::OnBannerShow);
}

void OrvBannerCanvasPixelBase::Start() {
    OrvGameSystem* system = OrvGameSystem::InstanceIfAny();
    const auto* adapter =
        system ? dynamic_cast<OrvTapdaqAdapter*>(system->_tapdaqMediatorService) : nullptr;
    OnBannerShow(adapter && adapter->isBannerOpen());
}

void OrvBannerCanvasPixelBase::OnBannerShow(bool isShow) {
    float h = 0;
    if (isShow) {
        const engine::Canvas* canvas = canvasLocal.get();
        const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
        // Dips become pixels, then canvas units: at 320 dpi and scale 2 this is 320 / 160 * 90 / 2
        // = 90. The fallback scale of 1 avoids dividing by zero.
        h = (dotsPerInch / kBaseDpi) * kBannerDip / scale;
    }
    for (auto& panel : panels)
        if (engine::RectTransform* rect = panel.get()) rect->SetOffsetMax({0, -h});
}
